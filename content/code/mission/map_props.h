#pragma once
// The map's scenery props and the small effects they carry: boulders sharing
// one baked lightmap, bushes infravision sees through, water with a scrolling
// texture drawn after the opaque ground, turning light shafts, swaying reeds
// and a rocking bough on the Global timeline, birds (fish under water)
// circling on the Enemy timeline, drifting dust (bubbles under water), an
// environment probe that bakes the water's reflection on demand, the bokeh
// dots before the first-person camera, and the first-person and death
// cameras' own effects.

namespace engine {
class Camera;
}  // namespace engine
class BokehManager;
class QTEManager;

namespace content {

struct MapPropLinks {
    bool underwater = false;
    float groundHeight = 0;  // metres: the flat ground around the stand
    engine::Camera* fpsCamera = nullptr;
    BokehManager* bokeh = nullptr;
    QTEManager* qte = nullptr;
};

// Throws std::invalid_argument when a link, a shader or a rig part is missing.
void PlaceMapProps(const MapPropLinks& links);

}  // namespace content
