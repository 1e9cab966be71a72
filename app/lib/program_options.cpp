/*
 * Turns the argument list into a ProgramOptions or a one-line OptionsError, and words the usage
 * text. ParseOptions starts from the defaults and walks the arguments once, left to right; the
 * first one it cannot use ends the walk, so a caller gets either a complete set of options or an
 * error, not a half-filled set. The same two default folders feed the parser and the usage text,
 * so the help names what a run without those options would use. Folders and files given on the
 * command line are not checked for existence here.
 */
#include "app/lib/program_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "content/code/content_pack.h"
#include "engine/base/parse.h"

namespace hunt {
namespace {

// Invariant and finite only: "1,5" is no 15 and "nan", "Infinity" or "1e400"
// would give a run that never ends.
std::optional<double> ParseSeconds(const std::string& text) {
    double seconds = 0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and stops at the first character it cannot use, so both
    // results matter: "1,5" reads 1 without a problem but leaves `stop` at the comma. "1e400"
    // comes back as out of range, while "nan" parses cleanly and is caught only by the isfinite
    // test.
    const auto [stop, problem] = std::from_chars(text.data(), end, seconds, std::chars_format::general);
    if (problem != std::errc{} || stop != end || !std::isfinite(seconds) || seconds < 0) return std::nullopt;
    return seconds;
}

// A language by the name the platform writes for it in English ("German");
// "Unknown" is no language a phone is set to.
std::optional<engine::SystemLanguage> LanguageNamed(const std::string& name) {
    // Counts up to Unknown and leaves it out, so a language numbered after Unknown would not be
    // found. The match is exact, letter case included: "German" is found, "german" is not.
    for (int i = 0; i < static_cast<int>(engine::SystemLanguage::Unknown); ++i) {
        const auto language = static_cast<engine::SystemLanguage>(i);
        if (engine::EnglishDisplayName(language) == name) return language;
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the path would shrink to a bare
    // "hunt" under the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "hunt";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "hunt";
    }
    // A relative path: without either variable, the folder depends on where the program is
    // started.
    return "hunt-data";
}

std::string UsageText() {
    return "Usage: hunt [options]\n"
           "Plays the game headless: frames run at 60 per second of virtual time.\n"
           "  --data-dir DIR   persistent data folder (default: " +
           DefaultDataDir().string() +
           ")\n"
           "  --content DIR    shipped resources (default: " +
           content::DefaultContentFolder().string() +
           ")\n"
           "  --seconds S      stop after S seconds of game time\n"
           "  --frames N       stop after N frames\n"
           "  --seed N         fix the random source (with --input it is fixed already)\n"
           "  --input FILE     play timed input from FILE (see engine/input/README.md)\n"
           "  --realtime       pace frames by the wall clock instead of running as fast as possible\n"
           "  --online         run as a device with a network: adverts fill, sign-in and the store work\n"
           "  --language NAME  the phone's own language by its English name, e.g. German (default: English)\n"
           "  --help           show this text\n"
           "Without --seconds or --frames the program runs until the game quits.\n"
           "HUNT_SHEET_KEY_PASSWORD in the environment hands the sheet-access key's password over.\n";
}

std::variant<ProgramOptions, OptionsError> ParseOptions(const std::vector<std::string>& arguments) {
    ProgramOptions options;
    // Set before the walk so that an option simply overwrites its default; when one is given
    // twice, the last value wins.
    options.dataDir = DefaultDataDir();
    options.contentDir = content::DefaultContentFolder();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Takes the next argument and moves `i` onto it, so the loop's own step then goes past the
        // value. The text is taken whatever it looks like: "--seconds --online" hands "--online"
        // to ParseSeconds, which refuses it. `name` is bound to the option's element, not to `i`,
        // and still names the option in the messages below.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        if (name == "--help" || name == "-h") {
            // The walk goes on after this, so a bad argument later in the line still gives an
            // error instead of the help.
            options.help = true;
        } else if (name == "--realtime") {
            options.realtime = true;
        } else if (name == "--online") {
            options.online = true;
        } else if (name == "--data-dir" || name == "--content" || name == "--seconds" || name == "--frames" ||
                   name == "--seed" || name == "--input" || name == "--language") {
            const std::optional<std::string> text = value();
            if (!text) return OptionsError{name + " needs a value"};
            if (name == "--data-dir") {
                // An empty folder would keep nothing: a whole session played for nothing.
                if (text->empty()) return OptionsError{"--data-dir needs a folder, not an empty text"};
                options.dataDir = *text;
            } else if (name == "--input") {
                // An empty name would quietly start an unscripted run.
                if (text->empty()) return OptionsError{"--input needs a file name"};
                options.inputScript = *text;
            } else if (name == "--language") {
                const std::optional<engine::SystemLanguage> language = LanguageNamed(*text);
                if (!language)
                    return OptionsError{"--language needs a language's English name, not " + *text};
                options.language = *language;
            } else if (name == "--content") {
                options.contentDir = *text;
            } else if (name == "--seconds") {
                auto seconds = ParseSeconds(*text);
                if (!seconds) return OptionsError{"--seconds needs a number of seconds, not " + *text};
                options.seconds = *seconds;
            } else if (name == "--frames") {
                // Zero is accepted and stays distinct from a missing option, as the optional then
                // holds 0 instead of nothing.
                auto frames = engine::TryParseInt64(*text);
                if (!frames || *frames < 0) return OptionsError{"--frames needs a count, not " + *text};
                options.frames = *frames;
            } else {
                // Reached for --seed only because every other name in the list above has its own
                // branch; a new option with a value needs both a place in that list and a branch
                // before this one. A negative number is not refused here, unlike for --frames.
                auto seed = engine::TryParseInt(*text);
                if (!seed) return OptionsError{"--seed needs a whole number, not " + *text};
                options.seed = *seed;
            }
        } else {
            return OptionsError{"unknown option " + name};
        }
    }
    return options;
}

}  // namespace hunt
