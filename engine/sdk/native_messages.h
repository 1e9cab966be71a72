#pragma once
// Messages from native code to a scene object, by the object's name, with one
// text argument: how native plugins talk back to the game. Sent from any
// thread; delivered on the main thread in the Input phase of the next frame
// (the pump's pass, sdk_pump.h), never inside the sender's call. Delivery
// finds the object as GameObject::Find does (the first active one of that
// name) and calls SendMessage(method, text) on it.

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct NativeMessage {
    std::string objectName;
    std::string methodName;
    std::string text;
    bool operator==(const NativeMessage&) const = default;
};

class NativeMessages final {
public:  // commands
    // Any thread. A message for an object that does not exist when it is
    // delivered is dropped with a warning naming object and method.
    static void Send(std::string objectName, std::string methodName, std::string text);

public:  // tests
    // Every message sent since start-up or the last ResetForTesting, in order.
    [[nodiscard]] static std::vector<NativeMessage> Sent();
    static void ResetForTesting();

    NativeMessages() = delete;
};

}  // namespace engine
