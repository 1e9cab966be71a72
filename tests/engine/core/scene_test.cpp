/*
 * Exercises scene loading, templates, object copies and text resources against a live engine. The
 * fixture registers two scene builders by name; tests load them at once, at the end of a frame or
 * in the background, then look objects up by name to see what was built and what survived. Scene
 * and resource registrations are reached through static calls and not through the engine member,
 * so they are cleared after each test. A small component that notes its field value in OnConstruct
 * shows whether fields were in place before construction.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "tests/engine/app/temp_folder.h"
#include "tests/engine/core/recorder.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Resources;
using engine::SceneManager;

// The starting -1 in seenAtConstruct means OnConstruct has not run. A different number is the
// value the component held at that moment, which lets tests tell "not constructed" from
// "constructed too early", where 0 would be seen.
struct Speed : engine::Component {
    float value = 0;
    float seenAtConstruct = -1;
    void OnConstruct() override { seenAtConstruct = value; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        SceneManager::RegisterScene(
            "First", [] { GameObject::Create("first object").AddComponent<Recorder>("first"); });
        // Registration order matters: "Second" comes after "First", and the frame test expects its
        // build index to be 1.
        SceneManager::RegisterScene("Second", [] { GameObject::Create("second object"); });
    }
    // Runs before the engine member is destroyed. Some builders capture locals of the test body by
    // reference, so they must not be run once that body has returned.
    void TearDown() override {
        SceneManager::ClearRegistrations();
        Resources::ClearRegistrations();
    }
    engine::Engine engine;
};

TEST_F(SceneTest, ALoadDestroysEverythingThatDoesNotSurvive) {
    SceneManager::LoadScene("First");
    GameObject& kept = GameObject::Create("kept");
    engine::DontDestroyOnLoad(kept);
    GameObject& keptChild = GameObject::Create("kept child");
    // The child is not marked itself; it has to survive through its marked parent.
    keptChild.transform().SetParent(&kept.transform());
    GameObject& unsaved = GameObject::Create("unsaved");
    // Nothing else protects this object from the load, so its survival rests on the DontSave flag.
    unsaved.SetHideFlags(engine::HideFlags::DontSave);
    // The Ref is taken while the object is alive, and must read as false after the load has
    // destroyed it.
    Ref<GameObject> firstObject(GameObject::Find("first object"));
    std::vector<std::string> loaded;
    int listenerKey = 0;
    // Added after "First" was loaded, so just the later load of "Second" reaches the vector.
    SceneManager::sceneLoaded().Add(&listenerKey, [&](const std::string& name) { loaded.push_back(name); });

    SceneManager::LoadScene("Second");
    EXPECT_FALSE(firstObject);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_NE(GameObject::Find("kept child"), nullptr);
    EXPECT_NE(GameObject::Find("unsaved"), nullptr);
    EXPECT_NE(GameObject::Find("second object"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_EQ(loaded, (std::vector<std::string>{"Second"}));
    // Three parentless objects are alive here: "kept", "unsaved" and "second object". A count of 1
    // means that objects carried over from before the load are not all counted as roots of the
    // active scene.
    EXPECT_EQ(SceneManager::GetRootGameObjects().size(), 1U);
    // The order matters as well as the entries: a destroyed component is deactivated before it is
    // removed. "Second" has no Recorder, so it adds nothing to the journal.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first.OnConstruct", "first.OnActivated",
                                                   "first.OnDeactivated", "first.OnRemoved"}));
}

TEST_F(SceneTest, ALoadAskedInsideAFrameHappensAtItsEnd) {
    struct Loader : engine::Component {
        bool foundAfterAsking = false;
        void FrameUpdate() override {
            // The request returns before the scene is built, so the lookup on the next line must
            // still find nothing.
            SceneManager::LoadScene("Second");
            foundAfterAsking = GameObject::Find("second object") != nullptr;
            // Disabling itself keeps the component from asking for the load again in later frames.
            SetEnabled(false);
        }
    };
    SceneManager::LoadScene("First");
    auto& loader = GameObject::Create("loader").AddComponent<Loader>();
    // Without this the load would destroy the component, and the reference read after RunFrame
    // would dangle.
    engine::DontDestroyOnLoad(loader.gameObject());
    engine.RunFrame();
    EXPECT_FALSE(loader.foundAfterAsking);
    EXPECT_NE(GameObject::Find("second object"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneBuildIndex(), 1);
}

TEST_F(SceneTest, BackgroundLoadsReportProgressThenActivate) {
    auto operation = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(operation);
    // Holding activation back parks the operation at 0.9 and not done, however many frames pass.
    // The first of the five readings must still be below 0.9, so progress is seen to climb and not
    // jump there.
    operation->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        engine.RunFrame();
        progress.push_back(operation->progress());
    }
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_LT(progress.front(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    // Once activation is allowed, a single frame is enough to build the scene and bring progress
    // from 0.9 to 1.
    operation->allowSceneActivation = true;
    engine.RunFrame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("second object"), nullptr);
}

// A builder that throws (bad content behind it) ends its load once: no
// second build, no half-built objects, one error line.
TEST_F(SceneTest, ABackgroundLoadWhoseBuilderThrowsEndsFailedAndIsBuiltOnce) {
    int builds = 0;
    SceneManager::RegisterScene("Broken", [&builds] {
        ++builds;
        // The object is created before the throw so that there is something half built for the
        // failed load to remove.
        GameObject::Create("half made");
        throw std::invalid_argument("route p3 names no point \"p9\"");
    });
    // Starting from a loaded scene shows what a failure leaves behind: the active scene name ends
    // up empty, neither "First" nor "Broken".
    SceneManager::LoadScene("First");
    QuietLog log;
    auto operation = SceneManager::LoadSceneAsync("Broken");
    ASSERT_TRUE(operation);
    // Ten frames are more than a load needs, which gives a wrongly repeated build the chance to
    // show up in the counter.
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(operation->failed());
    EXPECT_EQ(operation->errorText(), "route p3 names no point \"p9\"");
    EXPECT_LT(operation->progress(), 1.0f) << "nothing was loaded";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(GameObject::Find("half made"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "");

    // A failed operation must not block the queue: this one gets its own operation and has to
    // finish without the failed state.
    auto next = SceneManager::LoadSceneAsync("Second");
    for (int i = 0; i < 5; ++i) engine.RunFrame();
    EXPECT_TRUE(next->isDone() && !next->failed()) << "later loads go on";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored) {
    QuietLog log;
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // One error comes from the direct load and one from the background load, which also returns
    // null in place of an operation.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(SceneTest, TemplatesBuildFreshTreesWithFieldsInPlaceBeforeConstruction) {
    Resources::RegisterTemplate("Enemies/Raptor", [](GameObject& root) {
        // The value is set after AddComponent returns, yet OnConstruct must see 22. Construction
        // therefore has to wait until the builder has finished with the tree.
        root.AddComponent<Speed>().value = 22;
        GameObject& head = GameObject::Create("Head");
        head.transform().SetParent(&root.transform());
        head.transform().SetLocalPosition({0, 2, 0});
    });
    const engine::Template* raptor = Resources::LoadTemplate("Enemies/Raptor");
    ASSERT_NE(raptor, nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Enemies/Missing"), nullptr);

    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& first = engine::Instantiate(*raptor, parent.transform());
    // The name comes from the last part of the template path, with "(Clone)" added.
    EXPECT_EQ(first.name(), "Raptor(Clone)");
    EXPECT_FLOAT_EQ(first.GetComponent<Speed>()->seenAtConstruct, 22);
    // The parent stands at x = 10 and the head is 2 up in the root's space, which gives (10, 2,
    // 0).
    EXPECT_EQ(first.transform().Find("Head")->position(), (engine::Vector3{10, 2, 0}));

    // A copy of a template-built object is built afresh, taking the copy's own flags.
    first.GetComponent<Speed>()->value = 99;
    first.SetActive(false);
    GameObject& second = engine::Instantiate(first);
    // The value is 22 and not 99 because the builder runs again; changes made to the first
    // object's fields are not carried over. Its inactive state is.
    EXPECT_FLOAT_EQ(second.GetComponent<Speed>()->value, 22);
    EXPECT_FALSE(second.activeSelf());
    EXPECT_FLOAT_EQ(second.GetComponent<Speed>()->seenAtConstruct, -1) << "inactive copies wait to construct";
}

// A check over the whole pack copies every template by its path; a copy under
// an inactive parent must not construct what it holds.
TEST_F(SceneTest, TemplatePathsListEachRegistrationOnceInNameOrder) {
    auto build = [](GameObject& root) { root.AddComponent<Speed>().value = 3; };
    Resources::RegisterTemplate("Popups/Options", build);
    Resources::RegisterTemplate("Enemies/Raptor", build);
    Resources::RegisterTemplate("Popups/Options", build);  // a later registration replaces the first
    EXPECT_EQ(Resources::TemplatePaths(), (std::vector<std::string>{"Enemies/Raptor", "Popups/Options"}));

    GameObject& holder = GameObject::Create("holder");
    // The holder has to be inactive before the copy is made, otherwise the copy would construct on
    // arrival and seenAtConstruct would read 3.
    holder.SetActive(false);
    GameObject& copy = engine::Instantiate(*Resources::LoadTemplate("Enemies/Raptor"), holder.transform());
    EXPECT_FLOAT_EQ(copy.GetComponent<Speed>()->value, 3);
    EXPECT_FLOAT_EQ(copy.GetComponent<Speed>()->seenAtConstruct, -1);

    Resources::ClearRegistrations();
    EXPECT_TRUE(Resources::TemplatePaths().empty());
}

// Unlike a template-built object, this one has no builder to run again, so the copy takes the
// current field values: 5 is copied over, and is in place when the copy's OnConstruct reads it.
TEST_F(SceneTest, CopiesOfPlainObjectsCopyTheirComponents) {
    GameObject& original = GameObject::Create("card");
    original.AddComponent<Speed>().value = 5;
    GameObject& child = GameObject::Create("label");
    child.transform().SetParent(&original.transform());
    GameObject& copy =
        engine::Instantiate(original, engine::Vector3{1, 2, 3}, engine::Quaternion::identity());
    EXPECT_EQ(copy.name(), "card(Clone)");
    EXPECT_FLOAT_EQ(copy.GetComponent<Speed>()->value, 5);
    EXPECT_FLOAT_EQ(copy.GetComponent<Speed>()->seenAtConstruct, 5);
    EXPECT_NE(copy.GetComponent<Speed>(), original.GetComponent<Speed>());
    EXPECT_NE(copy.transform().Find("label"), nullptr);
    EXPECT_EQ(copy.transform().position(), (engine::Vector3{1, 2, 3}));
}

TEST_F(SceneTest, TextResourcesAreFoundWithoutTheirExtensionInsideTheContentFolder) {
    const engine::testing::TempFolder temporary;
    const std::filesystem::path& folder = temporary.path();
    std::filesystem::create_directories(folder / "Raw");
    std::ofstream(folder / "Raw" / "guns.txt") << "id\tname\n";
    std::ofstream(folder / "Translations - en.txt") << "hello";
    // An empty file counts as found and gives empty text, which must stay distinct from the null
    // case of a missing file.
    std::ofstream(folder / "Raw" / "empty.txt") << "";
    // Longer than any one read's buffer, and no multiple of it.
    std::string large;
    // Rows are added until the text reaches at least 3 * 4096 + 100 = 12388 bytes, and the
    // numbered rows make a lost or repeated block visible. The file is written in binary mode so
    // that line ends stay as they are in the string.
    for (int line = 0; large.size() < 3 * 4096 + 100; ++line)
        large += "row " + std::to_string(line) + "\tcell\n";
    std::ofstream(folder / "Raw" / "large.txt", std::ios::binary) << large;
    // The content root is a setting outside the fixture, so the old value is remembered and put
    // back after the loop.
    const auto previous = Resources::ContentRoot();
    Resources::SetContentRoot(folder);

    struct Case {
        std::string path;
        const char* text;  // null: not found
    };
    // Several refused paths would reach a real file if they were simply joined to the root: the
    // one that leaves the folder and comes back, "Raw/./guns" and "Raw/../Raw/guns". They must
    // fail because of their form, not because nothing is there. "Raw" exists too, but is a folder.
    // The large entry points into the string above, which must not change while the cases are in
    // use.
    const Case cases[] = {{"Raw/guns", "id\tname\n"},
                          {"Translations - en", "hello"},
                          {"Raw/empty", ""},
                          {"Raw/large", large.c_str()},
                          {"Raw/missing", nullptr},
                          {"../" + folder.filename().string() + "/Raw/guns", nullptr},
                          {"/etc/hostname", nullptr},
                          {"Raw/./guns", nullptr},
                          {"Raw/../Raw/guns", nullptr},
                          {"Raw\\guns", nullptr},
                          {"Raw/..", nullptr},
                          {"Raw", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto asset = Resources::LoadText(c.path);
        if (c.text == nullptr) {
            EXPECT_FALSE(asset.has_value());
        } else {
            ASSERT_TRUE(asset.has_value());
            EXPECT_EQ(asset->text, c.text);
        }
    }
    Resources::SetContentRoot(previous);
}

}  // namespace
}  // namespace enginetest
