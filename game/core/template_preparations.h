#pragma once
// What every copy of a template shares and would otherwise make on its first
// copy (an enemy's body mesh and the hit data cast on it), made ahead of the
// frame that makes the copies. Content registers a preparation by template
// name next to the template; a caller that knows which templates it will copy
// prepares them early, a frame or so apart, and keeps what each preparation
// returns for as long as the copies may be made: holding it keeps the shared
// parts alive, so the copies find them made.
//
//   TemplatePreparations::Register("Enemy2", [] { return PrepareBody(2); });
//   kept.push_back(TemplatePreparations::Prepare("Enemy2"));   // a light frame
//   engine::Instantiate(*template2);                             // later: copies only
//
// A preparation too heavy for one light frame is registered as steps, run in
// order, a call each; each step's result is kept as the whole's would be.
//
// A copy made without its preparation makes the shared parts itself, as
// before: preparing changes when the work is done, never what a copy holds.
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TemplatePreparations final {
public:
    // Immutable shared data, typed by the preparation that made it.
    using Prepared = std::shared_ptr<const void>;
    using Preparation = std::function<Prepared()>;

    // Replaces the template's earlier preparation, as content registers anew for each start.
    static void Register(std::string templateName, Preparation prepare);
    static void Register(std::string templateName, std::vector<Preparation> steps);
    // What the template's preparation made (every step run, the last one's
    // result); none when it has none.
    [[nodiscard]] static Prepared Prepare(std::string_view templateName);
    // The steps of the template's preparation: none when it has none.
    [[nodiscard]] static size_t StepCount(std::string_view templateName);
    // What one step made; none past the last step.
    [[nodiscard]] static Prepared PrepareStep(std::string_view templateName, size_t step);
    static void ResetForTesting();
};
