// Which frames of a run wait for the wall clock, counted over a run of frames:
// a run nothing can reach but a signal is paced (with its one line), a script
// being played and a limit are not, and a script played out without a limit
// is paced from the frame it runs out.

#include "app/lib/frame_pacer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace {

TEST(FramePacerTest, OnlyARunNothingCanReachButASignalWaitsForTheWallClock) {
    constexpr int kFrames = 10;
    constexpr int kScriptEnds = 4;  // the first frame that finds the script played out
    struct Case {
        const char* name;
        hunt::FramePacer::Run run;
        int pacedFrames;
        const char* line;  // logged once; "" for none
    };
    const Case cases[] = {
        {"no script, no limit",
         {.scripted = false, .limited = false},
         kFrames,
         "[hunt] no --input and no limit: "},
        {"a limit without a script", {.scripted = false, .limited = true}, 0, ""},
        {"a script and a limit", {.scripted = true, .limited = true}, 0, ""},
        {"a script without a limit, once played out",
         {.scripted = true, .limited = false},
         kFrames - kScriptEnds,
         "[hunt] the input script is played out and there is no limit: "},
        {"--realtime with a script and a limit",
         {.realtime = true, .scripted = true, .limited = true},
         kFrames,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        hunt::FramePacer pacer(c.run);
        int paced = 0;
        for (int frame = 0; frame < kFrames; ++frame)
            paced += pacer.BeforeFrame(frame >= kScriptEnds) ? 1 : 0;
        EXPECT_EQ(paced, c.pacedFrames);
        const std::vector<engine::LogEntry> lines = log.Entries();
        if (*c.line == '\0') {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u) << "said once";
            EXPECT_EQ(lines[0].text.rfind(c.line, 0), 0u) << lines[0].text;
            EXPECT_NE(lines[0].text.find("Ctrl-C (or SIGTERM) ends it"), std::string::npos);
        }
    }
}

}  // namespace
