#pragma once
// Services: the per-runtime state of a subsystem (physics world, tween
// manager, ...), created on first use and called at the frame stages the
// runtime runs. The runtime owns one ServiceSet and makes it current; the
// subsystems reach their service through GetService<T>() without knowing the
// runtime.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

enum class FrameStage { Input, Physics, AfterUpdate, Render, EndOfFrame };

class Service {
public:
    virtual ~Service() = default;
    virtual void OnStage(FrameStage) {}
};

class ServiceSet {
public:
    ServiceSet() = default;
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;

    // The set of the running engine; throws a clear error when none runs.
    static ServiceSet& Current();
    static ServiceSet* TryCurrent();
    static void SetCurrent(ServiceSet* services);

    template <class T>
    T& Get() {
        auto it = _services.find(typeid(T));
        if (it != _services.end()) return static_cast<T&>(*it->second);
        auto service = std::make_unique<T>();
        T& ref = *service;
        _order.push_back(service.get());
        _services.emplace(typeid(T), std::move(service));
        return ref;
    }
    // Calls every service at `stage`, in the order they were created.
    void RunStage(FrameStage stage);
    void Clear();

private:
    std::unordered_map<std::type_index, std::unique_ptr<Service>> _services;
    std::vector<Service*> _order;
};

// The running engine's service of type T, created on first use.
template <class T>
T& GetService() {
    return ServiceSet::Current().template Get<T>();
}

}  // namespace Engine
