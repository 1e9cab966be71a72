// The demo console: the eleven hit labels, the capped hit list, the worker
// switch's light, and the labels a short list leaves out.

#include "game/tools/raycast/ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/static_reset.h"
#include "game/shot/meshcast/drcs.h"

namespace {

using engine::GameObject;

// Builds a console by hand: eleven hit labels, a bone label, a list label and a light with its
// state label. The tests then call the print methods directly and read the label texts, without
// running a frame.
class UIManagerTest : public ::testing::Test {
protected:
    UIManagerTest() {
        ResetGameStatics();
        GameObject& root = GameObject::Create("Console");
        console = &root.AddComponent<UIManager>();
        for (int i = 0; i < labelCount; ++i) console->labels.emplace_back(MakeLabel(root, "Label"));
        console->closestBone = MakeLabel(root, "Bone");
        console->multiHitsConsole = MakeLabel(root, "List");
        // The state label hangs under the object with the image. The console is given only the
        // label, never the image, so the light's colour has to be reached from there.
        GameObject& light = GameObject::Create("Light");
        light.transform().SetParent(&root.transform(), false);
        lightImage = &light.AddComponent<engine::Image>();
        console->mt_State = MakeLabel(light, "State");
    }
    ~UIManagerTest() override { ResetGameStatics(); }

    static engine::Text& MakeLabel(GameObject& parent, const char* name) {
        GameObject& label = GameObject::Create(name);
        label.transform().SetParent(&parent.transform(), false);
        return label.AddComponent<engine::Text>();
    }
    // Makes a hit on a new object that has no renderer. The hit object and the shape are the same
    // object, which is why its name appears in two labels.
    static DRCHitInfoRef Hit(const std::string& objectName, ObjectType type) {
        auto hit = std::make_shared<DRCHitInfo>();
        GameObject& object = GameObject::Create(objectName);
        hit->hitObject = object;
        hit->shapeTransform = object.transform();
        hit->hitObjectType = type;
        return hit;
    }
    [[nodiscard]] std::string LabelText(int i) const {
        return console->labels.at(static_cast<size_t>(i))->text;
    }
    [[nodiscard]] std::string List() const { return console->multiHitsConsole->text; }

    int labelCount = UIManager::kLabelCount;
    engine::Engine engine;
    UIManager* console = nullptr;
    engine::Image* lightImage = nullptr;
};

TEST_F(UIManagerTest, OneHitFillsEveryLabelInItsOwnForm) {
    DRCHitInfoRef hit = Hit("Raptor", ObjectType::SkinnedMesh);
    hit->hitPoint = {1, 2.5f, -0.3f};
    hit->hitNormal = {0, -0.04f, 1};
    hit->hitDistance = 12.5f;
    hit->barycentricCoordinate = {0.2f, 0.3f, 0.5f};
    hit->textureCoordinates = {0.7f, 1};
    hit->triangleIndex = 42;
    hit->drcTag = "head";
    // Set beforehand, because printing a skinned hit must not touch this label, while a collider
    // hit overwrites it with dashes.
    console->closestBone->text = "Neck";
    console->PrintHitsInformation(*hit);

    // The order here is the label order that the other tests index into. Numbers are shown with
    // one decimal, and −0.04 must come out as "0.0" without a minus sign. The second entry is the
    // text for an object without a renderer.
    const std::vector<std::string> expected{"Raptor",
                                            "No Render Component",
                                            "Raptor",
                                            "(1.0, 2.5, -0.3)",
                                            "(0.0, 0.0, 1.0)",
                                            "12.5",
                                            "(0.2, 0.3, 0.5)",
                                            "(0.7, 1.0)",
                                            "42",
                                            "SkinnedMesh",
                                            "head"};
    for (int i = 0; i < UIManager::kLabelCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(LabelText(i), expected[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(List(), "You hit: Raptor\n");
    EXPECT_EQ(console->closestBone->text, "Neck") << "a skinned hit keeps the bone printed for it";

    console->PrintHitsInformation(*Hit("Wall", ObjectType::Collider));
    EXPECT_EQ(LabelText(9), "Collider");
    EXPECT_EQ(console->closestBone->text, "---");
}

// Each name ends with a line break but the closing count does not. Twelve hits therefore give ten
// breaks and then "2 more objects" (12 − 10), while exactly ten hits add no count line.
TEST_F(UIManagerTest, TheHitListShowsTenNamesThenCountsTheRest) {
    struct Case {
        const char* name;
        int hits;
        const char* tail;  // what the list ends with
        size_t lines;
    };
    const Case cases[] = {
        {"twelve hits", 12, "You hit: 2 more objects", 10},
        {"exactly ten", 10, "You hit: Hit9\n", 10},
        {"three", 3, "You hit: Hit2\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DRCHitInfoRef> hits;
        for (int i = 0; i < c.hits; ++i)
            hits.push_back(Hit("Hit" + std::to_string(i), ObjectType::RigidMesh));
        // The same console serves all the cases, so the line counts also prove that printing an
        // array replaces the earlier list instead of adding to it.
        console->PrintHitsInformation(hits);
        const std::string list = List();
        // Compares only as many characters from the end as the expected tail has.
        EXPECT_EQ(list.substr(list.size() - std::string(c.tail).size()), c.tail);
        EXPECT_EQ(static_cast<size_t>(std::count(list.begin(), list.end(), '\n')), c.lines);
        EXPECT_EQ(LabelText(0), "Hit0") << "the labels show the first hit";
    }
}

TEST_F(UIManagerTest, AnEmptyArrayEmptiesTheListAndLeavesTheLabels) {
    console->PrintHitsInformation(*Hit("Crate", ObjectType::Collider));
    // The type is spelled out to pick the array overload; the other one takes a single hit.
    console->PrintHitsInformation(std::vector<DRCHitInfoRef>{});
    EXPECT_EQ(List(), "");
    // With no first hit to show, the labels keep the last one printed.
    EXPECT_EQ(LabelText(0), "Crate");
}

TEST_F(UIManagerTest, AShortOrGappedLabelListSkipsWhatIsMissing) {
    // Leaves labels 0 to 4 with a hole at 2. Label 4, the normal, is still filled, so a missing
    // label is skipped and does not end the pass.
    console->labels.resize(5);
    console->labels[2] = nullptr;
    console->PrintHitsInformation(*Hit("Crate", ObjectType::Collider));
    EXPECT_EQ(LabelText(0), "Crate");
    EXPECT_EQ(LabelText(4), "(0.0, 0.0, 0.0)");
    // The reset walks the same short list, so it has to step over the hole as well.
    console->ResetConsole();
    EXPECT_EQ(LabelText(0), "---");
    EXPECT_EQ(console->closestBone->text, "---");
}

TEST_F(UIManagerTest, ResetKeepsTheListAndUpdateAppendsToIt) {
    // Empties the list first, since each UpdateHitList call adds a line to whatever is there.
    console->ResetHitsList();
    console->UpdateHitList(*Hit("A", ObjectType::RigidMesh));
    console->UpdateHitList(*Hit("B", ObjectType::RigidMesh));
    // Resetting the console puts dashes in the labels but leaves the list, which only
    // ResetHitsList or a new print clears.
    console->ResetConsole();
    EXPECT_EQ(List(), "You hit: A\nYou hit: B\n");
}

TEST_F(UIManagerTest, TheWorkerLightShowsTheSwitchInTwoColours) {
    GameObject::Create("registry").AddComponent<DRCS>();
    // On comes first, then off, so the second pass shows that the text and colour also change
    // back.
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        DRCS::SetUseMT(on);
        console->PrintMT();
        EXPECT_EQ(console->mt_State->text, on ? "Multi-Threading: enabled" : "Multi-Threading: disabled");
        const engine::Color expected =
            on ? engine::Color{0.1f, 0.9f, 0.1f, 0.5f} : engine::Color{0.9f, 0.1f, 0.1f, 0.5f};
        // Blue is 0.1 in both colours and would not tell them apart, so it is not compared.
        EXPECT_FLOAT_EQ(lightImage->color.r, expected.r);
        EXPECT_FLOAT_EQ(lightImage->color.g, expected.g);
        EXPECT_FLOAT_EQ(lightImage->color.a, expected.a);
    }
}

}  // namespace
