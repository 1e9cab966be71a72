#include "engine/sdk/native_messages.h"

#include <mutex>
#include <thread>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/sdk/sdk_pump.h"

namespace engine {
namespace {

// The thread that ran static initialisation is the process's main thread, the
// one that drives the engine. Only there may a send install the pump.
const std::thread::id processMainThread = std::this_thread::get_id();

std::mutex sentMutex;
std::vector<NativeMessage> sent;  // guarded by sentMutex

void Deliver(const NativeMessage& message) {
    GameObject* target = GameObject::Find(message.objectName);
    if (target == nullptr) {
        LogWarning("NativeMessages: no object \"" + message.objectName + "\" for \"" + message.methodName +
                   "\"");
        return;
    }
    target->SendMessage(message.methodName, message.text);
}

}  // namespace

void NativeMessages::Send(std::string objectName, std::string methodName, std::string text) {
    NativeMessage message{std::move(objectName), std::move(methodName), std::move(text)};
    {
        std::lock_guard lock(sentMutex);
        sent.push_back(message);
    }
    if (std::this_thread::get_id() == processMainThread) SdkPump::Install();
    SdkPump::Post([message = std::move(message)] { Deliver(message); });
}

std::vector<NativeMessage> NativeMessages::Sent() {
    std::lock_guard lock(sentMutex);
    return sent;
}

void NativeMessages::ResetForTesting() {
    std::lock_guard lock(sentMutex);
    sent.clear();
}

}  // namespace engine
