/*
 * Turns named tween options of mixed types into typed settings and remembers which ones were asked
 * for. Every lookup goes through Raw, which flags the entry as read; the typed readers return
 * nothing for an absent option and throw through Fail for one of the wrong type. Common, Axes and
 * Event put several options together. WarnUnread logs the entries still unflagged, so it belongs
 * after all the reads, or it would name options that are yet to be used.
 */
#include "engine/tween/option_reader.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace engine {

// isRead has one flag per entry, at the entry's own index.
OptionReader::OptionReader(const TweenOptions& options, std::string kind)
    : options(options), kindName(std::move(kind)), isRead(options.Entries().size(), false) {}

const TweenValue* OptionReader::Raw(std::string_view name) {
    const int index = options.IndexOf(name);
    if (index < 0) return nullptr;
    // Marked before the type is looked at: an option counts as read once asked for, whatever it
    // holds.
    isRead[static_cast<size_t>(index)] = true;
    return &options.Entries()[static_cast<size_t>(index)].value;
}

// Always throws, which is why the readers can end on a call to it with no return after it.
void OptionReader::Fail(std::string_view name, std::string_view wants) const {
    throw std::invalid_argument("Tween " + kindName + ": option \"" + std::string(name) + "\" wants " +
                                std::string(wants));
}

std::optional<float> OptionReader::Float(std::string_view name) {
    const TweenValue* value = Raw(name);
    if (value == nullptr) return std::nullopt;
    if (const auto* f = value->As<float>()) return *f;
    // A whole number is accepted too, so 2 reads as 2.0.
    if (const auto* i = value->As<int>()) return static_cast<float>(*i);
    Fail(name, "a number");
}

std::optional<bool> OptionReader::Bool(std::string_view name) {
    const TweenValue* value = Raw(name);
    if (value == nullptr) return std::nullopt;
    if (const auto* b = value->As<bool>()) return *b;
    Fail(name, "true or false");
}

std::optional<std::string> OptionReader::Text(std::string_view name) {
    const TweenValue* value = Raw(name);
    if (value == nullptr) return std::nullopt;
    if (const auto* s = value->As<std::string>()) return *s;
    Fail(name, "a text");
}

std::optional<Vector3> OptionReader::Vector(std::string_view name) {
    const TweenValue* value = Raw(name);
    if (value == nullptr) return std::nullopt;
    if (const auto* v = value->As<Vector3>()) return *v;
    Fail(name, "a Vector3");
}

std::optional<Color> OptionReader::ColorValue(std::string_view name) {
    const TweenValue* value = Raw(name);
    if (value == nullptr) return std::nullopt;
    if (const auto* c = value->As<Color>()) return *c;
    Fail(name, "a Color");
}

std::optional<Ref<GameObject>> OptionReader::Object(std::string_view name) {
    const TweenValue* value = Raw(name);
    if (value == nullptr) return std::nullopt;
    // Handed on as held, with no test whether the object still exists; that is left to the caller.
    if (const auto* object = value->As<Ref<GameObject>>()) return *object;
    Fail(name, "a game object");
}

MethodArgument OptionReader::Argument(std::string_view name) {
    const TweenValue* value = Raw(name);
    if (value == nullptr) return {};
    // Only values a method by name can take; callbacks and enums are not arguments.
    return std::visit(
        [&](const auto& held) -> MethodArgument {
            using T = std::decay_t<decltype(held)>;
            // Decided at compile time for each type the option can hold; with a plain if, the
            // return would also have to compile for the refused types.
            if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, bool> ||
                          std::is_same_v<T, std::string> || std::is_same_v<T, Vector3> ||
                          std::is_same_v<T, Color> || std::is_same_v<T, Ref<GameObject>>) {
                return held;
            } else {
                Fail(name, "a number, bool, text, Vector3, Color or game object");
            }
        },
        value->value());
}

// The prefix makes three option names: "onstart" reads onstart, onstarttarget and onstartparams.
// The event gets a method name or a callback, not both, and neither when the option is absent.
TweenEvent OptionReader::Event(std::string_view prefix) {
    const std::string base(prefix);
    TweenEvent event;
    if (const TweenValue* value = Raw(base)) {
        if (const auto* method = value->As<std::string>()) {
            event.method = *method;
        } else if (const auto* action = value->As<TweenAction>()) {
            event.action = *action;
        } else {
            Fail(base, "a method name or a callback without parameters");
        }
    }
    // Read even when the event itself is absent, so a lone target or params option is flagged as
    // read and draws no warning.
    event.target = Object(base + "target");
    event.argument = Argument(base + "params");
    return event;
}

EaseType OptionReader::ReadEase() {
    const TweenValue* value = Raw("easetype");
    if (value == nullptr) return kDefaultEaseType;
    if (const auto* ease = value->As<EaseType>()) return *ease;
    if (const auto* name = value->As<std::string>()) {
        if (const std::optional<EaseType> ease = EaseTypeFromName(*name)) return *ease;
        // A misspelt name throws here; only a missing option falls back to the default.
        Fail("easetype", "a known ease name, not \"" + *name + "\"");
    }
    Fail("easetype", "an EaseType or its name");
}

LoopType OptionReader::ReadLoop() {
    const TweenValue* value = Raw("looptype");
    if (value == nullptr) return LoopType::none;
    if (const auto* loop = value->As<LoopType>()) return *loop;
    if (const auto* name = value->As<std::string>()) {
        if (EqualsIgnoreCase(*name, "none")) return LoopType::none;
        if (EqualsIgnoreCase(*name, "loop")) return LoopType::loop;
        if (EqualsIgnoreCase(*name, "pingPong")) return LoopType::pingPong;
    }
    Fail("looptype", "none, loop or pingPong");
}

TweenSettings OptionReader::Common() {
    TweenSettings settings;
    settings.name = Text("name").value_or("");
    // Negative times become 0. Keep 0.0f as the first argument: std::max returns the first when
    // the comparison fails, so NaN gives 0 as well.
    settings.timeSeconds = std::max(0.0f, Float("time").value_or(settings.timeSeconds));
    settings.delaySeconds = std::max(0.0f, Float("delay").value_or(0.0f));
    settings.ease = ReadEase();
    settings.loop = ReadLoop();
    settings.ignoreTimeScale = Bool("ignoretimescale").value_or(false);
    settings.onStart = Event("onstart");
    settings.onComplete = Event("oncomplete");
    return settings;
}

AxisTargets OptionReader::Axes(std::string_view vectorName) {
    AxisTargets axes;
    if (const std::optional<Vector3> all = Vector(vectorName)) {
        axes = {all->x, all->y, all->z};
    }
    // Single axes come after the vector and override it: (1, 2, 3) with y = 5 gives (1, 5, 3).
    if (const std::optional<float> x = Float("x")) axes.x = x;
    if (const std::optional<float> y = Float("y")) axes.y = y;
    if (const std::optional<float> z = Float("z")) axes.z = z;
    if (axes.IsEmpty()) {
        throw std::invalid_argument("Tween " + kindName + " needs \"" + std::string(vectorName) +
                                    "\" or one of \"x\", \"y\", \"z\"");
    }
    return axes;
}

void OptionReader::WarnUnread() const {
    const std::vector<TweenOptions::Entry>& entries = options.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Only a warning, so a misspelt option name does not stop the tween.
        if (!isRead[i]) LogWarning("Tween " + kindName + ": option \"" + entries[i].name + "\" is not used");
    }
}

}  // namespace engine
