#pragma once
// Optional advert modules reached by class name at run time. A module that a
// build carries registers its classes here from its own file; a build without
// it finds nothing under those names, and every caller falls back:
//
//     static const ModuleRegistration kModule{"Vexmo.Ads.Internal.SomeManager", {...}};
//
// A class gives a no-argument factory, its public methods by name and its
// static events by name. Main thread only.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/i_ad_setter.h"

// What a module class's objects are; a back end also derives from IAdSetter.
class ModuleObject {
public:
    virtual ~ModuleObject() = default;

protected:
    ModuleObject() = default;
    ModuleObject(const ModuleObject&) = default;
    ModuleObject& operator=(const ModuleObject&) = default;
};

struct ModuleClass {
    using Method = std::function<void(ModuleObject* instance, const std::vector<std::any>& parameters)>;
    // The delegate type of a static event: parameterless without a result is the
    // only kind a handler can join.
    enum class EventType { Action, WithResult, NotADelegate };
    struct Event {
        EventType type = EventType::Action;
        std::function<void(std::function<void()> handler)> add;
    };

    std::function<std::unique_ptr<ModuleObject>()> create;
    std::map<std::string, Method, std::less<>> methods;
    std::map<std::string, Event, std::less<>> events;
};

class ModuleManager final {
public:
    static constexpr std::string_view LogTag = "[VexmoAdsModuleManager] ";
    static constexpr std::string_view kHeyzapManagerClass = "Vexmo.Ads.Internal.HeyzapManager";
    static constexpr std::string_view kHeyzapListenerClass = "Vexmo.Ads.Internal.HeyzapAdsListener";

public:  // the registry
    static void RegisterClass(std::string className, ModuleClass moduleClass);
    static void UnregisterClass(std::string_view className);

public:  // commands
    // Makes the module object and its back end; false, with nothing loaded, when
    // the class is missing or is not an advert back end.
    static bool InitModule(std::string_view moduleManagerClassName);
    static void RunMethod(std::string_view moduleManagerClassName, std::string_view methodName,
                          const std::vector<std::any>& parameters = {});
    static void HookUpDelegate(std::string_view className, std::string_view eventName,
                               const std::function<void()>& functionDelegate);

public:  // queries
    [[nodiscard]] static std::shared_ptr<IAdSetter> GetModuleIAdSetter() { return adSetter; }
    // A new object of the class, which must exist; none when it is not a T.
    template <class T>
    [[nodiscard]] static std::unique_ptr<T> GetClass(std::string_view className) {
        std::unique_ptr<ModuleObject> made = Make(className);
        T* typed = dynamic_cast<T*>(made.get());
        if (typed == nullptr) return nullptr;
        (void)made.release();
        return std::unique_ptr<T>(typed);
    }

public:  // tests: the loaded module goes; registered classes stay
    static void ResetForTesting() noexcept;

    ModuleManager() = delete;

private:
    [[nodiscard]] static const ModuleClass* Find(std::string_view className);
    [[nodiscard]] static std::unique_ptr<ModuleObject> Make(std::string_view className);

    static inline std::shared_ptr<ModuleObject> classInstance;  // NOLINT: none until a module is loaded
    static inline std::shared_ptr<IAdSetter> adSetter;          // NOLINT: shares classInstance
};

// Registers a module class for the program's whole run.
struct ModuleRegistration {
    ModuleRegistration(std::string className, ModuleClass moduleClass) {
        ModuleManager::RegisterClass(std::move(className), std::move(moduleClass));
    }
};
