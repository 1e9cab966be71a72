// Each kind of tween moves its values along the way and lands exactly on its
// target in the frame its time is reached.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "tests/engine/tween/tween_fixture.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::TweenOptions;
using engine::Vector3;
namespace Tween = engine::Tween;

using Values = std::vector<float>;

// A table of cases goes through one frame loop: each KindCase builds an object, starts its tween,
// and says what to read and what to expect. The Of overloads flatten positions, rotations and
// colours into plain floats, so one comparison serves them all, and the Along helpers work out
// expected values from start and target alone. Separate tests then check how far colour tweens
// reach into children and what happens when two tweens drive the same value. Objects are not
// destroyed between cases, so tweens are counted per object.
Values Of(Vector3 v) {
    return {v.x, v.y, v.z};
}
// The four components are compared as they stand, so q and -q count as different although they are
// the same rotation. Expected rotations must therefore have the right sign as well as the right
// angle.
Values Of(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Values Of(Color c) {
    return {c.r, c.g, c.b, c.a};
}
// At t = 1 this yields a + (b - a), which has to equal b to the last bit for the cases whose end
// is compared exactly. Keep that in mind when choosing new start and target numbers.
Vector3 Along(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
Color Along(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}

// Each call makes a new material, so a tint written for one object cannot show up on another. The
// shared_ptr lets a test keep its own handle and look at the material again after the tween.
std::shared_ptr<engine::Material> TintedMaterial(Color color) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    material->SetColor(color);
    return material;
}

// A case builds its object, starts a 0.5 s linear tween on it, and says what
// it reads and what that should read at each share of the way.
struct KindCase {
    const char* name;
    // Runs before start, so whatever it sets is the value the tween begins from.
    std::function<GameObject&()> build;
    std::function<void(GameObject&)> start;
    // Must return as many floats as expected does; the loop stops the test when the sizes differ.
    std::function<Values(GameObject&)> read;
    // Gets only the share, 0.2 to 1 in steps of a fifth, and not the object, so the path is
    // written out in absolute numbers.
    std::function<Values(float share)> expected;
    // Applies to the fifth frame only. Zero, the default for cases that leave it out, demands
    // exact equality there; a positive value switches to a near comparison.
    float endTolerance = 0;  // world-space targets pass through the parent's transform
};

std::vector<KindCase> KindCases() {
    const TweenOptions timing{{"time", 0.5f}, {"easetype", "linear"}};
    // The shared timing is written over the case's own options, so a "time" or "easetype" given in
    // a case would be replaced. For example {"x", -4} ends up with x, time 0.5 and linear.
    auto with = [timing](TweenOptions extra) {
        for (const auto& entry : timing.Entries()) extra.Set(entry.name, entry.value);
        return extra;
    };
    // The local position is set after parenting, so it counts from the parent: a parent at {10, 0,
    // 0} and a local {1, 2, 3} put the child at world {11, 2, 3}.
    auto child = [](Vector3 parentAt, Vector3 localAt) -> GameObject& {
        GameObject& parent = GameObject::Create("parent");
        parent.transform().SetPosition(parentAt);
        GameObject& object = GameObject::Create("child");
        object.transform().SetParent(&parent.transform(), false);
        object.transform().SetLocalPosition(localAt);
        return object;
    };
    // The lambdas copy the helpers they use, because they are called after this function has
    // returned and its locals are gone.
    return {
        {"MoveTo: world position under a moved parent",
         [=]() -> GameObject& {
             return child({10, 0, 0}, {1, 2, 3});
         },
         [=](GameObject& o) {
             Tween::MoveTo(o, with({{"position", Vector3{850, 2, 3}}}));
         },
         [](GameObject& o) { return Of(o.transform().position()); },
         [](float s) {
             // A fifth of the way, x is 11 + 839 * 0.2 = 178.8. Had the target been taken as
             // local, the child would end at world x 860 instead.
             return Of(Along(Vector3{11, 2, 3}, Vector3{850, 2, 3}, s));
         },
         1e-4f},
        {"MoveTo: local position",
         [=]() -> GameObject& {
             return child({10, 0, 0}, {0, 5, 0});
         },
         [=](GameObject& o) {
             // The target is worked out when the tween is started: local y 5 + 1.2 = 6.2. The
             // parent at x = 10 makes the flag matter, since the same target taken as a world
             // position would pull local x to -10.
             Tween::MoveTo(o, with({{"position", o.transform().localPosition() + Vector3{0, 1.2f, 0}},
                                    {"islocal", true}}));
         },
         [](GameObject& o) { return Of(o.transform().localPosition()); },
         [](float s) {
             return Of(Along(Vector3{0, 5, 0}, Vector3{0, 6.2f, 0}, s));
         }},
        {"MoveTo: x alone keeps y and z",
         [=]() -> GameObject& {
             return child({0, 0, 0}, {1, 2, 3});
         },
         [=](GameObject& o) {
             Tween::MoveTo(o, with({{"x", -4}, {"islocal", true}}));
         },
         [](GameObject& o) { return Of(o.transform().localPosition()); },
         [](float s) {
             return Of(Along(Vector3{1, 2, 3}, Vector3{-4, 2, 3}, s));
         }},
        {"MoveBy: adds the amount to the start",
         [=]() -> GameObject& {
             return child({0, 0, 0}, {1, 2, 3});
         },
         [=](GameObject& o) {
             // The parent sits at the origin, so world and local positions agree: {1, 2, 3} plus
             // the amount is {1, 0.5, 5}.
             Tween::MoveBy(o, with({{"amount", Vector3{0, -1.5f, 2}}}));
         },
         [](GameObject& o) { return Of(o.transform().position()); },
         [](float s) {
             return Of(Along(Vector3{1, 2, 3}, Vector3{1, 0.5f, 5}, s));
         }},
        {"ScaleTo: local scale", [=]() -> GameObject& { return GameObject::Create("circle"); },
         [=](GameObject& o) {
             Tween::ScaleTo(o, with({{"scale", Vector3{3, 3, 3}}}));
         },
         [](GameObject& o) { return Of(o.transform().localScale()); },
         [](float s) {
             return Of(Along(Vector3{1, 1, 1}, Vector3{3, 3, 3}, s));
         }},
        {"ScaleBy: multiplies the start",
         [=]() -> GameObject& {
             GameObject& o = GameObject::Create("scaled");
             o.transform().SetLocalScale({2, 2, 2});
             return o;
         },
         [=](GameObject& o) {
             // The amount is a factor for each axis: 2 * 2 = 4, 2 * 0.5 = 1, and z keeps its 2
             // because its factor is 1.
             Tween::ScaleBy(o, with({{"amount", Vector3{2, 0.5f, 1}}}));
         },
         [](GameObject& o) { return Of(o.transform().localScale()); },
         [](float s) {
             return Of(Along(Vector3{2, 2, 2}, Vector3{4, 1, 2}, s));
         }},
        {"RotateTo: local Euler angles",
         [=]() -> GameObject& {
             return child({0, 0, 0}, {0, 0, 0});
         },
         [=](GameObject& o) {
             // A turn of 100 degrees is less than half a circle, so the short way also runs in the
             // negative direction and the expected angle is simply -100 times the share.
             Tween::RotateTo(o, with({{"rotation", Vector3{0, -100, 0}}, {"islocal", true}}));
         },
         [](GameObject& o) { return Of(o.transform().localRotation()); },
         [](float s) { return Of(Quaternion::Euler(0, -100 * s, 0)); }},
        {"RotateTo: world, the short way from 300 to 20 degrees",
         [=]() -> GameObject& {
             GameObject& o = GameObject::Create("dial");
             o.transform().SetEulerAngles({0, 300, 0});
             return o;
         },
         [=](GameObject& o) {
             // Forward through 360 the turn is 80 degrees, backward it would be 280. At share 0.4
             // the dial should therefore stand at 332 degrees.
             Tween::RotateTo(o, with({{"y", 20}}));
         },
         [](GameObject& o) { return Of(o.transform().rotation()); },
         [](float s) {
             // The end is the angle asked for, not 380 degrees: the same turn, the other sign.
             return Of(s < 1 ? Quaternion::Euler(0, 300 + 80 * s, 0) : Quaternion::Euler(0, 20, 0));
         },
         1e-6f},
        {"RotateBy: a quarter turn about its own up",
         [=]() -> GameObject& {
             GameObject& o = GameObject::Create("holder");
             o.transform().SetLocalEulerAngles({90, 0, 0});
             return o;
         },
         [=](GameObject& o) {
             // The amount is in whole turns, not degrees: -0.25 is a turn of -90 degrees.
             Tween::RotateBy(o, with({{"y", -0.25f}}));
         },
         [](GameObject& o) { return Of(o.transform().localRotation()); },
         [](float s) {
             // The turn stands on the right of the product, so it is about the object's own axis
             // after the 90 degree tilt; the other order would turn it about the parent's up. The
             // product is normalised because rounding can leave its length slightly off one, and
             // the end is compared exactly.
             return Of((Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, -90 * s, 0)).normalized());
         }},
        {"ColorTo: the renderer's own material colour",
         [=]() -> GameObject& {
             GameObject& o = GameObject::Create("icon");
             o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(TintedMaterial(Color::white()));
             return o;
         },
         [=](GameObject& o) {
             Tween::ColorTo(o, with({{"color", Color{1, 0, 0, 0.5f}}}));
         },
         [](GameObject& o) { return Of(o.GetComponent<engine::MeshRenderer>()->material()->color()); },
         [](float s) {
             // Alpha travels with the other channels: a fifth of the way the colour is {1, 0.8,
             // 0.8, 0.9}.
             return Of(Along(Color::white(), {1, 0, 0, 0.5f}, s));
         }},
        {"FadeTo: a sprite's colour keeps its tint",
         [=]() -> GameObject& {
             GameObject& o = GameObject::Create("dot");
             o.AddComponent<engine::SpriteRenderer>().color = {0.2f, 0.4f, 0.6f, 1};
             return o;
         },
         [=](GameObject& o) {
             // Only alpha is given, and the uneven tint would reveal any change to the other three
             // channels.
             Tween::FadeTo(o, with({{"alpha", 0}}));
         },
         [](GameObject& o) { return Of(o.GetComponent<engine::SpriteRenderer>()->color); },
         [](float s) {
             return Of(Color{0.2f, 0.4f, 0.6f, 1 - s});
         }},
        {"FadeTo: a text mesh's colour",
         [=]() -> GameObject& {
             GameObject& o = GameObject::Create("label");
             // Starts fully transparent, so this case fades in where the sprite case fades out.
             o.AddComponent<engine::TextMesh>().color = {1, 1, 1, 0};
             return o;
         },
         [=](GameObject& o) {
             Tween::FadeTo(o, with({{"alpha", 1}}));
         },
         [](GameObject& o) { return Of(o.GetComponent<engine::TextMesh>()->color); },
         [](float s) {
             return Of(Color{1, 1, 1, s});
         }},
    };
}

class TweenKindsTest : public TweenTest {};

TEST_F(TweenKindsTest, EachKindMovesAlongAndEndsExactlyOnItsTargetInItsFrame) {
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.name);
        GameObject& object = c.build();
        c.start(object);
        // Started between frames: 0.5 s at 0.1 s a frame is five frames.
        for (int frame = 1; frame <= 5; ++frame) {
            engine.RunFrame(kFrame);
            const Values actual = c.read(object);
            // The cast avoids integer division, which would give 0 for the first four frames.
            // Frame 5 gives exactly 1, which the exact end comparison and the s < 1 test in the
            // dial case depend on.
            const Values expected = c.expected(static_cast<float>(frame) / 5);
            // An assertion rather than an expectation, since the loop below indexes both vectors
            // by the size of one.
            ASSERT_EQ(actual.size(), expected.size());
            for (size_t i = 0; i < actual.size(); ++i) {
                if (frame < 5) {
                    // Values on the way come from interpolation, so a little rounding is allowed.
                    EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "frame " << frame << ", value " << i;
                } else if (c.endTolerance > 0) {
                    EXPECT_NEAR(actual[i], expected[i], c.endTolerance) << "end, value " << i;
                } else {
                    EXPECT_EQ(actual[i], expected[i]) << "end, value " << i;
                }
            }
            // The tween has to be gone in the very frame that writes the target, not one frame
            // later.
            EXPECT_EQ(Tween::Count(object), frame < 5 ? 1 : 0) << "frame " << frame;
        }
        const Values settled = c.read(object);
        engine.RunFrame(kFrame);
        EXPECT_EQ(c.read(object), settled) << "a finished tween leaves its values alone";
    }
}

TEST_F(TweenKindsTest, ColourTweensReachChildrenUnlessTold) {
    GameObject& parent = GameObject::Create("card");
    auto& sprite = parent.AddComponent<engine::SpriteRenderer>();
    GameObject& child = GameObject::Create("overlay");
    child.transform().SetParent(&parent.transform());
    child.SetActive(false);  // inactive children are faded too
    auto& mesh = child.AddComponent<engine::MeshRenderer>();
    // Alpha starts at 0.7, so a fade that wrote to the shared material could not go unnoticed.
    const auto shared = TintedMaterial({0.5f, 0.5f, 0.5f, 0.7f});
    mesh.SetSharedMaterial(shared);

    // No ease is named, so only the end after two frames is checked, not the values between.
    Tween::FadeTo(parent, {{"alpha", 0}, {"time", 0.2f}});
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(Of(sprite.color), Of(Color{1, 1, 1, 0}));
    EXPECT_EQ(Of(mesh.material()->color()), Of(Color{0.5f, 0.5f, 0.5f, 0}));
    EXPECT_EQ(shared->color().a, 0.7f) << "the shared material is left alone";

    // The child still has its faded grey from the first tween; if this one reached it, it would
    // turn red and opaque.
    Tween::ColorTo(parent, {{"color", Color::red()}, {"time", 0.2f}, {"includechildren", false}});
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(Of(sprite.color), Of(Color::red()));
    EXPECT_EQ(Of(mesh.material()->color()), Of(Color{0.5f, 0.5f, 0.5f, 0}));
}

TEST_F(TweenKindsTest, TwoTweensOnOneValueBothRunAndTheNewerWritesLast) {
    GameObject& card = GameObject::Create("card");
    Tween::MoveTo(card, {{"x", 10}, {"time", 1}, {"easetype", "linear"}});
    // Half the length of the first one, so it ends while the older tween still has five frames to
    // go.
    Tween::MoveTo(card, {{"x", -10}, {"time", 0.5f}, {"easetype", "linear"}});
    EXPECT_EQ(Tween::Count(card), 2);
    // Both start in the first pass, in order: the newer one reads the x the
    // older one has just written (1) as its start.
    engine.RunFrame(kFrame);
    // The newer tween goes from 1 towards -10 and has done a fifth of that: 1 - 2.2 = -1.2.
    EXPECT_NEAR(card.transform().position().x, 1 + (-10 - 1) * 0.2f, 1e-5f);
    engine.RunFrames(4, kFrame);
    EXPECT_EQ(card.transform().position().x, -10);
    EXPECT_EQ(Tween::Count(card), 1);
    // The older one keeps to its own path, 0 to 10.
    engine.RunFrame(kFrame);
    // Six of ten frames are done, so x jumps from -10 to 6 once nothing overwrites the older
    // tween's value.
    EXPECT_NEAR(card.transform().position().x, 6, 1e-5f);
    engine.RunFrames(4, kFrame);
    EXPECT_EQ(card.transform().position().x, 10);
}

}  // namespace
}  // namespace enginetest
