/*
 * Carries out a blit as a copy, a change of active target and a log entry, in that order. The log
 * and its running count live in one static state, created on first use.
 */
#include "engine/graphics/graphics.h"

#include "engine/core/time.h"
#include "engine/graphics/render_texture.h"
#include "engine/render/material.h"

namespace engine {
namespace {

struct BlitLogState {
    std::deque<BlitRecord> records;
    std::uint64_t count = 0;
};

BlitLogState& State() {
    static BlitLogState state;
    return state;
}

}  // namespace

void Graphics::Blit(const Texture* source, RenderTexture* destination, const Material* material, int pass) {
    // With a null source or destination only the copy is skipped: the active target still changes
    // and the blit is still logged.
    if (destination != nullptr && source != nullptr) destination->CopyFrom(*source);
    RenderTexture::SetActive(destination);

    BlitRecord record;
    record.source = source;
    record.destination = destination;
    record.material = material;
    record.sourceName = source != nullptr ? source->name : std::string();
    record.destinationName = destination != nullptr ? destination->name : std::string();
    if (material != nullptr) {
        record.materialName = material->name;
        record.materialValues = material->Values();
    }
    record.pass = pass;
    record.frame = Time::frameCount();

    BlitLogState& state = State();
    state.records.push_back(std::move(record));
    // After 1025 blits the log holds the last 1024, while count stands at 1025.
    if (state.records.size() > kLogLimit) state.records.pop_front();
    ++state.count;
}

const std::deque<BlitRecord>& Graphics::BlitLog() noexcept {
    return State().records;
}

std::uint64_t Graphics::BlitCount() noexcept {
    return State().count;
}

// Resets the count along with the records.
void Graphics::ClearBlitLog() noexcept {
    State() = BlitLogState{};
}

}  // namespace engine
