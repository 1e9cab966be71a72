/*
 * Keeps a table of module classes by name and at most one loaded module object. InitModule makes
 * that object and publishes its advert interface, RunMethod looks up a method by name and calls it
 * on the object, and HookUpDelegate joins a handler to a class's static event, which needs no
 * object. In these three a failed lookup is logged and changes nothing, while Make throws.
 */
#include "game/ads/module_manager.h"

#include <stdexcept>
#include <utility>

#include "game/ads/logger.h"
#include "game/core/static_reset.h"

static const StaticReset kReset{"ModuleManager", &ModuleManager::ResetForTesting};

namespace {

// Built on first use, because registrations run from static objects in other files, whose order of
// construction is not fixed. The transparent comparison allows lookups by string_view.
std::map<std::string, ModuleClass, std::less<>>& Registry() {
    static std::map<std::string, ModuleClass, std::less<>> registry;
    return registry;
}

}  // namespace

void ModuleManager::RegisterClass(std::string className, ModuleClass moduleClass) {
    // A later registration under the same name replaces the earlier one.
    Registry().insert_or_assign(std::move(className), std::move(moduleClass));
}

void ModuleManager::UnregisterClass(std::string_view className) {
    const auto found = Registry().find(className);
    if (found != Registry().end()) Registry().erase(found);
}

// The pointer stays valid while other classes come and go, since map nodes do not move, but not
// past the removal of this class.
const ModuleClass* ModuleManager::Find(std::string_view className) {
    const auto found = Registry().find(className);
    return found != Registry().end() ? &found->second : nullptr;
}

std::unique_ptr<ModuleObject> ModuleManager::Make(std::string_view className) {
    const ModuleClass* moduleClass = Find(className);
    if (moduleClass == nullptr || !moduleClass->create)
        throw std::logic_error("ModuleManager: no class " + std::string(className));
    return moduleClass->create();
}

bool ModuleManager::InitModule(std::string_view moduleManagerClassName) {
    const std::string name(moduleManagerClassName);
    const ModuleClass* moduleClass = Find(name);
    std::shared_ptr<ModuleObject> made =
        moduleClass != nullptr && moduleClass->create ? moduleClass->create() : nullptr;
    // A missing class, an empty factory and an object that is not a back end all give null here.
    // The statics are still untouched, so a module loaded earlier stays in place.
    auto* setter = dynamic_cast<IAdSetter*>(made.get());
    if (setter == nullptr) {
        // A class that is not a back end counts as missing: the caller falls back.
        Logger::LogError(LogTag, "Init of module: " + name + " failed.");
        return false;
    }
    classInstance = std::move(made);
    // Shares ownership with classInstance but points at the IAdSetter part, so a caller holding
    // the setter keeps the whole object alive.
    adSetter = std::shared_ptr<IAdSetter>(classInstance, setter);
    Logger::Log(LogTag, "Init of module: " + name + " success.");
    return true;
}

void ModuleManager::RunMethod(std::string_view moduleManagerClassName, std::string_view methodName,
                              const std::vector<std::any>& parameters) {
    const std::string className(moduleManagerClassName);
    const std::string method(methodName);
    const ModuleClass* moduleClass = Find(className);
    if (moduleClass == nullptr) {
        Logger::LogError(
            LogTag, "Type for class name " + className + " not found. Abortning invoke method " + method);
        return;
    }
    const auto found = moduleClass->methods.find(method);
    if (found == moduleClass->methods.end() || !found->second) {
        Logger::LogError(
            LogTag, "Method " + method + " for class name " + className + " not found. Abortning invoke.");
        return;
    }
    if (!classInstance) {
        Logger::LogError(LogTag, "No module loaded. Abortning invoke method " + method);
        return;
    }
    // The class name only selects the method; the object passed is the one InitModule loaded last.
    found->second(classInstance.get(), parameters);
}

void ModuleManager::HookUpDelegate(std::string_view className, std::string_view eventName,
                                   const std::function<void()>& functionDelegate) {
    const std::string name(className);
    const ModuleClass* moduleClass = Find(name);
    // The empty iterator is only a placeholder: the null test on moduleClass comes first below, so
    // it is never compared or read.
    const auto event = moduleClass != nullptr
                           ? moduleClass->events.find(eventName)
                           : std::map<std::string, ModuleClass::Event, std::less<>>::const_iterator{};
    if (moduleClass == nullptr || event == moduleClass->events.end() || !event->second.add) {
        Logger::LogError(LogTag,
                         "Event " + std::string(eventName) + " for class name " + name + " not found.");
        return;
    }
    // Checked before joining, so a handler never sits on an event it cannot serve.
    switch (event->second.type) {
        case ModuleClass::EventType::WithResult:
            Logger::LogError(LogTag, "Delegate has a return type.");
            return;
        case ModuleClass::EventType::NotADelegate:
            Logger::LogError(LogTag, "Not a delegate.");
            return;
        case ModuleClass::EventType::Action:
            break;
    }
    event->second.add(functionDelegate);
}

void ModuleManager::ResetForTesting() noexcept {
    // The object is destroyed once both pointers are gone, unless a caller still holds the setter.
    adSetter.reset();
    classInstance.reset();
}
