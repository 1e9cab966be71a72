#pragma once
// A scene for the mesh ray cast: an engine, the registry component with the
// shipped tag names, and builders for the meshes the casts run against — a
// rigid mesh from listed triangles, and the procedural skinned creature.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/code/content_pack.h"
#include "content/code/shot/creature_body.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/static_reset.h"
#include "game/shot/meshcast/drc_mesh.h"
#include "game/shot/meshcast/drcs.h"
#include "game/shot/meshcast/src_mesh.h"

namespace shottest {

using engine::GameObject;
using engine::Vector3;

class MeshCastScene : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics();
        engine::Resources::SetContentRoot(content::DefaultContentFolder());
        registry = &GameObject::Create("registry").AddComponent<DRCS>();
    }
    void TearDown() override { ResetGameStatics(); }

    // A rigid mesh of the given triangles (three corners each, local space),
    // every triangle tagged `tag`, placed at `position`, started so it registers.
    SRCMesh& MakeRigid(const std::vector<Vector3>& corners, Vector3 position = Vector3::zero(), int tag = 0,
                       Vector3 scale = Vector3::one()) {
        GameObject& object = GameObject::Create("organ");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        auto mesh = std::make_shared<engine::Mesh>("organ");
        std::vector<int> indices;
        for (int i = 0; i < static_cast<int>(corners.size()); ++i) indices.push_back(i);
        mesh->SetVertices(corners);
        mesh->SetTriangles(indices);
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        auto& organ = object.AddComponent<SRCMesh>();
        organ.Initialize(&renderer, &object.transform());
        organ.SetTrianglesTags(std::vector<int>(corners.size() / 3, tag));
        engine.RunFrame();
        return organ;
    }

    // The procedural creature at `position`, facing +z, with its zone tags.
    DRCMesh& MakeCreature(Vector3 position, const content::CreatureShape& shape = {}) {
        GameObject& root = GameObject::Create("creature");
        root.transform().SetPosition(position);
        creatures.push_back(content::BuildCreatureBody(root, shape));
        auto& body = root.AddComponent<DRCMesh>();
        body.Initialize(creatures.back().skin, &root.transform());
        body.SetTrianglesTags(creatures.back().triangleTags);
        engine.RunFrame();
        return body;
    }

    engine::Engine engine;
    DRCS* registry = nullptr;
    std::vector<content::CreatureBody> creatures;
};

// A square of two triangles facing -z (seen by rays along +z), side 2 at z = 0.
inline std::vector<Vector3> FacingSquare(float z = 0) {
    return {{-1, -1, z}, {-1, 1, z}, {1, -1, z}, {1, -1, z}, {-1, 1, z}, {1, 1, z}};
}

}  // namespace shottest
