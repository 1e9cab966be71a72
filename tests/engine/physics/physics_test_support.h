#pragma once
// Shared helpers of the physics tests: objects placed in one call, meshes
// built by hand, and a listener that writes every contact it hears into a
// journal with the frame and phase it heard it in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_listener.h"
#include "engine/render/mesh.h"
#include "tests/engine/base/quiet_log.h"

namespace enginetest {

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << actual.ToString();
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z of " << actual.ToString();
}

inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << actual.ToString();
}

inline engine::GameObject& Place(const std::string& name, engine::Vector3 position,
                                 engine::Vector3 eulerDegrees = engine::Vector3::zero(),
                                 engine::Vector3 scale = engine::Vector3::one()) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(eulerDegrees);
    object.transform().SetLocalScale(scale);
    return object;
}

// A unit cube around the origin (or a box of the given half size) whose
// twelve triangles face outwards.
inline std::shared_ptr<engine::Mesh> BoxMesh(engine::Vector3 half = {0.5f, 0.5f, 0.5f}) {
    using engine::Vector3;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vector3 normal;
            normal[axis] = side;
            Vector3 u;
            u[(axis + 1) % 3] = 1;
            Vector3 v;
            v[(axis + 2) % 3] = 1;
            const int first = static_cast<int>(vertices.size());
            for (auto [du, dv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                vertices.push_back(Vector3::Scale(normal + u * du + v * dv, half));
            }
            // Wind each triangle so that its front faces along `normal`.
            auto add = [&](int a, int b, int c) {
                const Vector3 face = Vector3::Cross(
                    vertices[static_cast<size_t>(first + b)] - vertices[static_cast<size_t>(first + a)],
                    vertices[static_cast<size_t>(first + c)] - vertices[static_cast<size_t>(first + a)]);
                if (Vector3::Dot(face, normal) < 0) std::swap(b, c);
                triangles.insert(triangles.end(), {first + a, first + b, first + c});
            };
            add(0, 1, 2);
            add(0, 2, 3);
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("box");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// A flat square of half size `half` in the x, z plane, its front facing up.
inline std::shared_ptr<engine::Mesh> GroundMesh(float half) {
    auto mesh = std::make_shared<engine::Mesh>("ground");
    mesh->SetVertices({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

inline std::vector<std::string>& ContactJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// Writes "label.Callback(other)@frame" for every contact, and flags any
// heard outside a physics step.
class ContactRecorder : public engine::Component, public engine::PhysicsListener {
public:
    explicit ContactRecorder(std::string label = "r") : label(std::move(label)) {}

    void OnTriggerEnter(engine::Collider& other) override { Note("OnTriggerEnter", other.name()); }
    void OnTriggerExit(engine::Collider& other) override { Note("OnTriggerExit", other.name()); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        Note("OnCollisionEnter", collision.collider()->name());
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("OnTriggerEnter2D", other.name()); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override {
        Note("OnCollisionEnter2D", collision.collider()->name());
    }

    void Note(const std::string& callback, const std::string& other) const {
        if (engine::Engine::Current().CurrentPhase() != engine::FramePhase::Physics) {
            ADD_FAILURE() << callback << " heard outside the physics phase";
        }
        ContactJournal().push_back(label + "." + callback + "(" + other + ")@" +
                                   std::to_string(engine::Time::frameCount()));
    }

    std::string label;
};

// Every physics test owns an engine and leaves the process-wide settings as
// it found them.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { ContactJournal().clear(); }
    ~PhysicsTest() override {
        engine::Physics::SetGravity({0, -9.81f, 0});
        engine::Physics::SetQueriesHitTriggers(true);
        engine::Physics2D::SetGravity({0, -9.81f});
        engine::Physics2D::SetQueriesHitTriggers(true);
    }

    engine::Engine engine;
};

}  // namespace enginetest
