// Render captures and the small effects: environment bake, one-frame capture,
// blood pool, particle speed, scrolling texture, rotation, projector, dissolve
// and the two blurs.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/cubemap.h"
#include "engine/graphics/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/enemy/enemy_properties.h"
#include "game/fx/effects/animated_texture_offsets.h"
#include "game/fx/effects/beams_rotate.h"
#include "game/fx/effects/blend_render_cam.h"
#include "game/fx/effects/blood_pool.h"
#include "game/fx/effects/blur_texture.h"
#include "game/fx/effects/bokeh.h"
#include "game/fx/effects/dissolve.h"
#include "game/fx/effects/menu_blur.h"
#include "game/fx/effects/particles_timer.h"
#include "game/fx/effects/projector_pos.h"
#include "game/fx/effects/render_cubemap.h"
#include "game/loading/asset_gpu_loader.h"
#include "game/player/look/fps_controller.h"
#include "tests/fx/fx_test_support.h"

namespace fxtest {
namespace {

using engine::Graphics;
using engine::RenderTexture;

// Exercises the render captures and small visual effects one component at a time. A test builds
// its game objects, fills the component's public fields, then either steps the engine or calls the
// component directly, and compares materials, textures, particles or the blit log with values
// worked out by hand. BlendRenderCam links two of the tests: MenuBlur switches it on and receives
// its next frame through the static onPostRender event. Materials come from the helper below, each
// a separate object, so a blit or a property can be traced to one of them by pointer.
std::shared_ptr<engine::Material> NewMaterial(const char* name) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    material->name = name;
    return material;
}

class RenderEffectsTest : public FxTest {
protected:
    // The loader is reset on both sides of a test, so neither leftovers from earlier tests nor its
    // own entries reach another one.
    RenderEffectsTest() { AssetGPULoader::ResetForTesting(); }
    ~RenderEffectsTest() override { AssetGPULoader::ResetForTesting(); }
};

TEST_F(RenderEffectsTest, AScrollingTextureStepsAndWrapsAtItsOwnRate) {
    engine::GameObject& host = engine::GameObject::Create("Water");
    host.AddComponent<engine::MeshRenderer>().SetSharedMaterial(NewMaterial("Water"));
    auto& offsets = host.AddComponent<AnimatedTextureOffsets>();
    // At 2 fps a step falls every 0.5 s and adds 0.3. The fourth step would reach 1.2 and wraps to
    // 0.2, which is why the expected list ends lower than it began.
    offsets.offsetSpeed = {0.3f, 0};
    offsets.fps = 2;
    engine.RunFrame(0.01f);  // first frame: the repeated call is scheduled
    std::vector<float> seen;
    for (int step = 0; step < 4; ++step) {
        // Each frame lasts exactly one step interval, so one frame gives one step and one sample.
        engine.RunFrame(0.5f);
        seen.push_back(offsets.mat->mainTextureOffset().x);
    }
    const float expected[] = {0.3f, 0.6f, 0.9f, 0.2f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(seen[static_cast<size_t>(i)], expected[i], 1e-5f) << "step " << i;
}

TEST_F(RenderEffectsTest, TheParticleTimerSetsOnlyPlayingSystemsWithinItsCap) {
    engine::GameObject& playingObject = engine::GameObject::Create("Playing");
    engine::ParticleSystem& playing = playingObject.AddComponent<engine::ParticleSystem>();
    playing.Play();
    engine::GameObject& stoppedObject = engine::GameObject::Create("Stopped");
    engine::ParticleSystem& stopped = stoppedObject.AddComponent<engine::ParticleSystem>();
    stopped.Stop();
    // 0.7 is neither the cap nor a product of the multiplier, so a write to the stopped system
    // could not go unnoticed.
    stopped.main.simulationSpeed = 0.7f;
    auto& timer = engine::GameObject::Create("Timer").AddComponent<ParticlesTimer>();
    timer.particles = {&playing, &stopped};
    timer.multiplier = 3;
    timer.maxTimeScale = 1;
    timer.SetTime(0.5f);
    EXPECT_EQ(playing.main.simulationSpeed, 1.0f) << "3 x 0.5 capped at 1";
    EXPECT_EQ(stopped.main.simulationSpeed, 0.7f);
    // 3 x -2 is -6, which is raised to 0: the speed has a floor as well as the cap.
    timer.SetTime(-2);
    EXPECT_EQ(playing.main.simulationSpeed, 0.0f);
}

TEST_F(RenderEffectsTest, TheOneFrameCaptureServesItsListenersOnceAndSwitchesItselfOff) {
    engine::GameObject& cameraObject = engine::GameObject::Create("BlendCamera");
    BlendRenderCam& capture = cameraObject.AddComponent<BlendRenderCam>();
    EXPECT_EQ(BlendRenderCam::instance.Get(), &capture);
    RenderTexture source(64, 32, 0);
    RenderTexture destination(64, 32, 0);

    // Called directly instead of through a rendered frame, so the test decides exactly how many
    // images the camera processes.
    capture.PostProcessImage(source, destination);
    EXPECT_TRUE(capture.enabled()) << "no listener: it keeps copying frames";

    int calls = 0;
    // The listener captures calls by reference, so calls has to outlive the PostProcessImage call
    // that serves it.
    BlendRenderCam::onPostRender.Add(calls, [&calls](engine::RenderTexture& frame) {
        EXPECT_EQ(frame.width(), 64);
        ++calls;
    });
    capture.PostProcessImage(source, destination);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(capture.enabled());
    // Destroying the camera object must also empty the static instance, or later users would hold
    // a component that is gone.
    engine::CurrentWorld().DestroyImmediate(cameraObject);
    EXPECT_FALSE(BlendRenderCam::instance);
}

TEST_F(RenderEffectsTest, BloodMadeAtLoadPlaysOneFrameThenRestsInThePool) {
    engine::GameObject& model = engine::GameObject::Create("Blood");
    // With playOnAwake off, a copy that is found playing was started by the pool and not by its
    // own activation.
    model.AddComponent<engine::ParticleSystem>().main.playOnAwake = false;
    model.SetActive(false);
    // The pool is kept inactive until its template and count are set, because loading reads both.
    engine::GameObject& poolObject = Inactive("BloodPool");
    BloodPool& pool = poolObject.AddComponent<BloodPool>();
    pool.template_ = engine::Ref<engine::GameObject>(model);
    pool.poolCount = 2;
    poolObject.SetActive(true);

    engine.RunFrame();  // the pool loads: each copy is made and starts its cache pass
    ASSERT_EQ(pool.pooledObjects.size(), 2u);
    for (const auto& blood : pool.pooledObjects) {
        EXPECT_TRUE(blood->gameObject().activeSelf());
        EXPECT_TRUE(blood->isPlaying());
    }
    // particles refers to the copy made last, so after loading it matches the back of the list.
    EXPECT_EQ(pool.particles.Get(), pool.pooledObjects.back().Get());
    // The cache pass lasts one frame: copies that were active and playing after the first frame
    // must be stopped and inactive after this one.
    engine.RunFrame();
    for (const auto& blood : pool.pooledObjects) {
        EXPECT_FALSE(blood->gameObject().activeSelf());
        EXPECT_FALSE(blood->isPlaying());
    }

    // Run dry during play: the new one gets no cache pass.
    pool.Pop();
    pool.Pop();
    // The two pops above use up the poolCount of 2, so this third one has to create a copy. It
    // must come back inactive, unlike the copies made at load, which were switched on for their
    // cache pass.
    engine::ParticleSystem* fresh = pool.Pop();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->gameObject().activeSelf());
}

TEST_F(RenderEffectsTest, RotationIsPerFrameAndTheProjectorKeepsItsHeight) {
    auto& beams = engine::GameObject::Create("Beams").AddComponent<BeamsRotate>();
    beams.axis = {0, 10, 0};
    // Three frames turn 3 x 10 = 30 degrees although each lasts 0.5 s. A rate per second would
    // give 15, so the long frames separate the two readings.
    engine.RunFrames(3, 0.5f);
    EXPECT_NEAR(beams.transform().eulerAngles().y, 30.0f, 1e-3f);

    engine::GameObject& organ = engine::GameObject::Create("Heart");
    organ.transform().SetPosition({4, 1.5f, -2});
    auto& projector = engine::GameObject::Create("Projector").AddComponent<ProjectorPos>();
    projector.transform().SetPosition({0, 9, 0});
    engine.RunFrame();
    EXPECT_EQ(projector.transform().position(), engine::Vector3(0, 9, 0)) << "nothing to follow";
    // The heart is at (4, 1.5, -2) and the projector at height 9: x and z are taken over while y
    // stays, giving (4, 9, -2).
    projector.heart = organ;
    engine.RunFrame();
    EXPECT_EQ(projector.transform().position(), engine::Vector3(4, 9, -2));
}

TEST_F(RenderEffectsTest, TheBakeUnwrapsBlursAndHandsTheResultToItsMaterial) {
    struct Case {
        const char* name;
        int iterations;
        float radius;
        int blurBlits;  // blits through the blur material
    };
    // Each iteration costs two blits through the blur material, so 2 iterations make 4. Zero
    // iterations or a zero radius skip the blur, the latter even with 3 iterations asked for.
    const Case cases[] = {{"two passes", 2, 1, 4}, {"no iterations", 0, 1, 0}, {"no radius", 3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log spans the whole process, so without clearing it the blits of the previous case
        // would be added to this count.
        Graphics::ClearBlitLog();
        engine::GameObject& origin = engine::GameObject::Create("BakePoint");
        origin.transform().SetPosition({1, 2, 3});
        engine::GameObject& envi = engine::GameObject::Create("Envi");
        auto& bake = engine::GameObject::Create("Bake").AddComponent<RenderCubemap>();
        bake.cubemap = std::make_shared<engine::Cubemap>(64, engine::TextureFormat::RGB24, false);
        bake.tr = &origin.transform();
        bake.equirectangularWidth = 256;
        bake.equirectangularHeight = 128;
        bake.iterations = c.iterations;
        bake.radius = c.radius;
        bake.cubemapToEquirectangularMaterial = NewMaterial("Unwrap");
        bake.blurMaterial = NewMaterial("Blur");
        bake.fakeMat = NewMaterial("Sky");
        bake.enviCamTransform = &envi.transform();
        bake.UpdateCubemap();

        ASSERT_TRUE(bake.cam);
        EXPECT_FALSE(bake.cam->enabled());
        EXPECT_EQ(bake.cam->name(), "CubemapCamera");
        // 63 is binary 111111, one bit for each of the six cube faces.
        EXPECT_EQ(bake.cubemap->renderedFaces(), 63);
        ASSERT_TRUE(bake.blendRT);
        EXPECT_EQ(bake.blendRT->width(), 256);
        EXPECT_EQ(bake.blendRT->height(), 128);
        EXPECT_EQ(bake.blendRT->format(), engine::RenderTextureFormat::RGB565);
        // The material must hold the very texture kept in blendRT, while the intermediate equiMap
        // and rtex_equi are let go.
        EXPECT_EQ(bake.fakeMat->mainTexture(), bake.blendRT);
        EXPECT_FALSE(bake.equiMap);
        EXPECT_FALSE(bake.rtex_equi);
        // The environment camera is moved to the bake point, (1, 2, 3).
        EXPECT_EQ(envi.transform().position(), engine::Vector3(1, 2, 3));
        int blurBlits = 0;
        // Adds one for each blit whose material pointer is the blur material; blits through
        // another material, such as the unwrap one, are left out.
        for (const engine::BlitRecord& blit : Graphics::BlitLog())
            blurBlits += blit.material == bake.blurMaterial.get();
        EXPECT_EQ(blurBlits, c.blurBlits);
    }
}

TEST_F(RenderEffectsTest, TheMenuBlurHalvesTheFrameAndBlursItWithAScratchOfTheSameShape) {
    engine::GameObject& cameraObject = engine::GameObject::Create("BlendCamera");
    BlendRenderCam& capture = cameraObject.AddComponent<BlendRenderCam>();
    // Capture starts switched off so that the check after RenderBlurBG proves the blur itself
    // turned it on.
    capture.SetEnabled(false);
    auto& blur = engine::GameObject::Create("MenuBlur").AddComponent<MenuBlur>();
    blur.blurShader = engine::Shader::Find("Standard");
    blur.blendMaterial = NewMaterial("Background");
    blur.iterations = 2;
    blur.radius = 3;
    blur.RenderBlurBG();
    EXPECT_TRUE(capture.enabled());
    ASSERT_TRUE(blur.blurMaterial);

    RenderTexture frame(1920, 1080, 24);
    RenderTexture screen(1920, 1080, 24);
    // Control passes from here through onPostRender into MenuBlur, which halves 1920 x 1080 to 960
    // x 540 and blurs during this call.
    capture.PostProcessImage(frame, screen);
    EXPECT_FALSE(capture.enabled());
    EXPECT_TRUE(BlendRenderCam::onPostRender.IsNone()) << "the blur takes one frame";
    ASSERT_TRUE(blur.blendRT);
    EXPECT_EQ(blur.blendRT->width(), 960);
    EXPECT_EQ(blur.blendRT->height(), 540);
    EXPECT_EQ(blur.blendMaterial->mainTexture(), blur.blendRT);
    // The scratch went back to the pool: one of 960 x 540, not a square.
    EXPECT_EQ(RenderTexture::TemporariesPooled(), 1);
    // A request that fits the pooled texture leaves the creation count unchanged; a scratch of
    // another size would force a new one and raise it.
    const int made = RenderTexture::TemporariesCreated();
    const auto again = RenderTexture::GetTemporary(960, 540, 16, engine::RenderTextureFormat::ARGB32);
    EXPECT_EQ(RenderTexture::TemporariesCreated(), made) << "the pooled scratch was 960 x 540";
    RenderTexture::ReleaseTemporary(again);
    // The last pass wrote the second offset pair: (o.y ax, -o.x ay, ...), ax = 1, ay = 960/540.
    const engine::BlitRecord& last = Graphics::BlitLog().back();
    // value() throws if the last blit carried no _Parameter, so a missing property fails the test
    // instead of being compared as zero.
    const engine::Vector4 parameter =
        last.materialValues.FindVector(engine::Shader::PropertyToID("_Parameter")).value();
    // 0.7853982 / 2 is about 0.3927 rad, or 22.5 degrees. With radius 3 and width 960 the reach is
    // 0.104167 x 0.01, about 0.00104, so x is about 0.000962. The y value is also scaled by 960 /
    // 540 and comes to about -0.000709.
    const float angle = 0.7853982f / 2;
    const float reach = (100.0f / 960.0f) * (3.0f / 300.0f);
    EXPECT_NEAR(parameter.x, std::cos(angle) * reach, 1e-6f);
    EXPECT_NEAR(parameter.y, -std::sin(angle) * reach * (960.0f / 540.0f), 1e-6f);
}

TEST_F(RenderEffectsTest, TheScreenshotBlurCapturesOnlyWhenAsked) {
    BlurTexture& blur = BlurTexture::Instance();
    RenderTexture source(200, 100, 0);
    engine::Material material(engine::Shader::Find("Standard"));
    // Without a request the call must do nothing. The checks on canGo and blendRT need an instance
    // that has not captured before.
    blur.SetTexture(source, material);
    EXPECT_FALSE(blur.canGo);
    EXPECT_FALSE(blur.blendRT);

    blur.TakeScreenShot();
    blur.SetTexture(source, material);
    EXPECT_TRUE(blur.canGo);
    // The request is used up by the capture, so a later SetTexture needs a new TakeScreenShot.
    EXPECT_FALSE(blur.takeScreenShot);
    ASSERT_TRUE(blur.mrt);
    EXPECT_EQ(blur.mrt->width(), 100);
    EXPECT_EQ(blur.mrt->height(), 50);
    // The source of 200 x 100 is halved to 100 x 50, and the first two components are the size of
    // one texel there: 1/100 and 1/50.
    EXPECT_EQ(material.GetVector("paramiters"), engine::Vector4(0.01f, 0.02f, 7, 0));
}

TEST_F(RenderEffectsTest, DissolvingWalksOneMaterialAFrameUntilTheThreshold) {
    engine::GameObject& host = engine::GameObject::Create("Prop");
    engine::MeshRenderer& renderer = host.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterials({NewMaterial("A"), NewMaterial("B"), NewMaterial("C")});
    Dissolve& dissolve = host.AddComponent<Dissolve>();
    dissolve.renderer = &renderer;
    dissolve.dissolveSpeed = 6;  // 0.1 of slice a frame at 60 frames a second
    // The routine runs up to its first wait inside this call, so the first material is already
    // written before a frame has run.
    dissolve.StartRoutine(dissolve.DissolveC());
    // The list is kept so that later checks read the same material objects the routine writes to.
    const std::vector<std::shared_ptr<engine::Material>> materials = renderer.materials();
    const float first = DissolveShader::Power(dissolve.sliceAmount);  // started outside a frame: no time yet
    EXPECT_NEAR(materials[0]->GetFloat("_DissolvePower"), first, 1e-5f);
    EXPECT_EQ(materials[1]->GetFloat("_DissolvePower"), 0.0f) << "one material a frame";
    engine.RunFrame();
    // The second and third materials get the same power as the first: the slice holds still during
    // a pass, so the whole prop dissolves evenly.
    EXPECT_NEAR(materials[1]->GetFloat("_DissolvePower"), first, 1e-5f);
    EXPECT_EQ(materials[2]->GetFloat("_DissolvePower"), 0.0f);
    engine.RunFrame();
    EXPECT_NEAR(materials[2]->GetFloat("_DissolvePower"), first, 1e-5f);
    EXPECT_EQ(materials[0]->GetFloat("_DissolveEmissionThickness"), -0.05f);
    // With three materials at one a frame, 60 frames are about 20 passes. At 0.1 of slice each
    // they can cover about 2.0, enough to cross the threshold.
    engine.RunFrames(60);
    // The routine ended below 0.2: power = slice x 0.78 + 0.65 < 0.2 once slice < -0.575.
    EXPECT_LT(materials[0]->GetFloat("_DissolvePower"), 0.2f);
    // One slice step of 0.1 changes the power by about 0.078, so the last value may undershoot 0.2
    // by at most that much: it must stay above about 0.1216.
    EXPECT_GT(materials[0]->GetFloat("_DissolvePower"), 0.2f - 0.1f * 0.7833269f - 1e-4f);
}

TEST_F(RenderEffectsTest, TheClickAndSceneDissolvesStopAtTheirOwnThresholds) {
    struct Case {
        const char* name;
        bool onClick;
        float end;
    };
    const Case cases[] = {{"click dissolve", true, 0.2f}, {"scene-load dissolve", false, -0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The object is inactive while the speed and the flag are set, so activation starts with
        // the values of the case.
        engine::GameObject& host = Inactive("Prop");
        host.AddComponent<engine::MeshRenderer>().SetSharedMaterial(NewMaterial("Skin"));
        bool* running = nullptr;
        if (c.onClick) {
            auto& dissolve = host.AddComponent<DissolveOnClick>();
            dissolve.dissolveSpeed = 6;
            dissolve.dissolve = true;  // as if clicked
            // running points into the component, which lives as long as host, so the loop can
            // watch either class through one pointer.
            running = &dissolve.dissolve;
        } else {
            auto& dissolve = host.AddComponent<DissolveOnSceneLoad>();
            dissolve.dissolveSpeed = 6;
            running = &dissolve.dissolve;
        }
        host.SetActive(true);
        int frames = 0;
        // The flag is first read after a frame, which leaves the scene-load component time to
        // raise it, as the test does not. The count stops a dissolve that never ends after 200
        // frames.
        do {
            engine.RunFrame();
        } while (*running && ++frames < 200);
        const float power = host.GetComponent<engine::MeshRenderer>()->material()->GetFloat("_DissolvePower");
        EXPECT_LT(power, c.end);
        // The same one-step margin as above: the click ends between about 0.1216 and 0.2, the
        // scene load between about -0.5784 and -0.5.
        EXPECT_GT(power, c.end - 0.1f * 0.7833269f - 1e-4f);
    }
}

}  // namespace
}  // namespace fxtest

namespace fxtest {
namespace {

class BokehTest : public FxTest {};

TEST_F(BokehTest, DotsShowFullyOnlyWhereTheViewLooks) {
    engine::GameObject& look = engine::GameObject::Create("Look");
    FPSController& controller = look.AddComponent<FPSController>();
    // The static instance is set by hand, so the dots compare themselves with this controller's
    // angle of 10.
    FPSController::instance = controller;
    controller.SetRotationY(10);
    engine::GameObject& host = engine::GameObject::Create("Bokeh");
    engine::ParticleSystem& system = host.AddComponent<engine::ParticleSystem>();
    system.main.maxParticles = 3;
    system.main.playOnAwake = false;
    // The three particles exist before Enable, so each entry in particleModificators has a
    // particle to drive.
    system.Emit(3);
    Bokeh& bokeh = host.AddComponent<Bokeh>();
    bokeh.particles = &system;
    bokeh.size = 2;
    bokeh.alpha = 0.8f;
    bokeh.Enable();
    ASSERT_EQ(bokeh.particleModificators.size(), 3u);
    for (const auto& dot : bokeh.particleModificators) {
        // The random angles are whole degrees from -90 to 89; comparing with floor proves there is
        // no fraction.
        EXPECT_GE(dot.range, -90.0f);
        EXPECT_LE(dot.range, 89.0f);
        EXPECT_EQ(dot.range, std::floor(dot.range));
    }
    // One dot straight ahead, one 2.5 degrees off, one far off.
    bokeh.particleModificators[0].range = 10;
    bokeh.particleModificators[1].range = 12.5f;
    bokeh.particleModificators[2].range = -60;
    // The expected values follow one visibility factor: 1 straight ahead, 0.5 at 2.5 degrees off
    // and 0 at 70 degrees off. Alpha is 0.8 times the factor; size is 2 x (0.7 + 0.3 x factor), so
    // a hidden dot keeps 1.4.
    engine.RunFrame();
    std::vector<engine::Particle> dots(3);
    ASSERT_EQ(system.GetParticles(dots), 3);
    EXPECT_FLOAT_EQ(dots[0].startSize, 2.0f);
    EXPECT_FLOAT_EQ(dots[0].startColor.a, 0.8f);
    EXPECT_FLOAT_EQ(dots[1].startSize, 2.0f * 0.85f);
    EXPECT_FLOAT_EQ(dots[1].startColor.a, 0.4f);
    EXPECT_FLOAT_EQ(dots[2].startSize, 2.0f * 0.7f);
    EXPECT_FLOAT_EQ(dots[2].startColor.a, 0.0f);

    bokeh.Disable();
    // Pointing the far dot straight ahead would raise its alpha to 0.8 if a step still ran.
    bokeh.particleModificators[2].range = 10;
    engine.RunFrame();
    ASSERT_EQ(system.GetParticles(dots), 3);
    EXPECT_FLOAT_EQ(dots[2].startColor.a, 0.0f) << "no step while disabled";
}

TEST_F(BokehTest, TheProjectorTakesItsOrganFromTheEnemyAbove) {
    engine::GameObject& enemy = engine::GameObject::Create("Enemy");
    EnemyProperties& body = enemy.AddComponent<EnemyProperties>();
    std::vector<engine::GameObject*> organs;
    for (const char* name : {"Brain", "Heart", "Lungs"}) {
        engine::GameObject& organ = engine::GameObject::Create(name);
        organ.transform().SetParent(&enemy.transform());
        // The order of this list matters to the checks below: index 0 is the brain and index 1 the
        // heart.
        body.organs.emplace_back(&organ.AddComponent<engine::MeshRenderer>());
        organs.push_back(&organ);
    }
    engine::GameObject& light = engine::GameObject::Create("Projector");
    // The projector has to sit below the enemy before Setup is called, since that link is how it
    // finds the organs.
    light.transform().SetParent(&enemy.transform());
    ProjectorPos& projector = light.AddComponent<ProjectorPos>();
    projector.Setup();
    EXPECT_EQ(projector.heart.Get(), organs[1]);
    // A second set-up replaces the organ chosen by the first.
    projector.SetupEnemy1();
    EXPECT_EQ(projector.heart.Get(), organs[0]);

    ProjectorPos& loose = engine::GameObject::Create("LooseProjector").AddComponent<ProjectorPos>();
    loose.Setup();
    EXPECT_FALSE(loose.heart) << "no enemy: nothing to follow, logged";
}

}  // namespace
}  // namespace fxtest
