// Copies of plain object trees: handles to the original's own objects and
// components are turned to the copy's, wherever they sit in a component
// (a field, a list, a captured callback); handles to anything outside the
// copied tree keep their target. Also the recorded unload and collection calls.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Ref;

struct Tag : engine::Component {
    int value = 0;
};

// Holds handles in every shape a component keeps them.
struct Wiring : engine::Component {
    Ref<Tag> ownTag;                 // on the same object
    Ref<Tag> childTag;               // on a child
    Ref<GameObject> childObject;     // a child object
    Ref<engine::Transform> self;     // its own transform
    Ref<Tag> outsideTag;             // outside the copied tree
    std::vector<Ref<Tag>> tags;      // a list
    std::function<int()> readChild;  // a callback holding a handle
};

class CopyRemapTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(CopyRemapTest, HandlesIntoTheCopiedTreeFollowTheCopy) {
    GameObject& outside = GameObject::Create("outside");
    Tag& outsideTag = outside.AddComponent<Tag>();
    GameObject& root = GameObject::Create("label");
    Tag& ownTag = root.AddComponent<Tag>();
    ownTag.value = 1;
    GameObject& child = GameObject::Create("icon");
    child.transform().SetParent(&root.transform());
    Tag& childTag = child.AddComponent<Tag>();
    childTag.value = 2;
    Wiring& wiring = root.AddComponent<Wiring>();
    wiring.ownTag = ownTag;
    wiring.childTag = childTag;
    wiring.childObject = child;
    wiring.self = root.transform();
    wiring.outsideTag = outsideTag;
    wiring.tags = {Ref<Tag>(ownTag), Ref<Tag>(childTag), Ref<Tag>(outsideTag)};
    wiring.readChild = [tag = Ref<Tag>(childTag)] { return tag ? tag->value : -1; };

    GameObject& copy = engine::Instantiate(root, root.transform());
    Wiring& copied = *copy.GetComponent<Wiring>();
    Tag& copyOwn = *copy.GetComponent<Tag>();
    GameObject& copyChild = copy.transform().Find("icon")->gameObject();
    Tag& copyChildTag = *copyChild.GetComponent<Tag>();
    copyChildTag.value = 20;

    struct Case {
        const char* name;
        const void* got;
        const void* expected;
    };
    const Case cases[] = {
        {"own component", copied.ownTag.Get(), &copyOwn},
        {"child component", copied.childTag.Get(), &copyChildTag},
        {"child object", copied.childObject.Get(), &copyChild},
        {"own transform", copied.self.Get(), &copy.transform()},
        {"outside the tree stays", copied.outsideTag.Get(), &outsideTag},
        {"list: own", copied.tags[0].Get(), &copyOwn},
        {"list: child", copied.tags[1].Get(), &copyChildTag},
        {"list: outside stays", copied.tags[2].Get(), &outsideTag},
        {"original untouched", wiring.childTag.Get(), &childTag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
    EXPECT_EQ(copied.readChild(), 20) << "a captured handle drives the copy's child";
    EXPECT_EQ(wiring.readChild(), 2);

    // The copy's handles live and die with the copy, not the original.
    engine::DestroyImmediate(child);
    EXPECT_TRUE(copied.childTag);
    EXPECT_FALSE(wiring.childTag);
}

TEST_F(CopyRemapTest, HandlesMadeAfterTheCopyAreLeftAlone) {
    GameObject& root = GameObject::Create("root");
    Tag& tag = root.AddComponent<Tag>();
    GameObject& copy = engine::Instantiate(root);
    Ref<Tag> later(tag);
    Ref<Tag> copiedLater = later;
    EXPECT_EQ(copiedLater.Get(), &tag);
    EXPECT_NE(copy.GetComponent<Tag>(), &tag);
}

TEST_F(CopyRemapTest, UnloadAndCollectionAreRecordedAndTheAssetLoadsAgain) {
    engine::Resources::RegisterAsset<int>("Layouts", std::make_shared<int>(7));
    engine::Resources::UnloadAsset("Layouts");
    engine::GC::Collect();
    EXPECT_EQ(engine::Resources::UnloadedAssets(), std::vector<std::string>{"Layouts"});
    EXPECT_EQ(engine::GC::CollectCalls(), 1);
    ASSERT_NE(engine::Resources::LoadAsset<int>("Layouts"), nullptr);
    EXPECT_EQ(*engine::Resources::LoadAsset<int>("Layouts"), 7);
    engine::Resources::ClearRegistrations();
    EXPECT_TRUE(engine::Resources::UnloadedAssets().empty());
    EXPECT_EQ(engine::GC::CollectCalls(), 0);
}

}  // namespace
}  // namespace enginetest
