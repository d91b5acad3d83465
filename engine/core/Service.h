#pragma once
// Services: the per-runtime state of a subsystem (physics world, tween
// manager, ...), created on first use and called at the frame stages the
// runtime runs. The runtime owns one ServiceSet and makes it current; the
// subsystems reach their service through GetService<T>() without knowing the
// runtime.

#include <array>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectCast.h"

namespace Engine {

enum class FrameStage { Input, Physics, AfterUpdate, Render, EndOfFrame };

using StageMask = std::uint32_t;
constexpr StageMask StageBit(FrameStage stage) { return StageMask(1) << unsigned(stage); }
constexpr int kFrameStages = 5;

class Service {
public:
    virtual ~Service() = default;
    virtual void OnStage(FrameStage) {}
    // The stages OnStage wants (read once, when the service is made): a frame
    // calls a service only at those.
    virtual StageMask Stages() const { return ~StageMask(0); }
};

class ServiceSet {
public:
    ServiceSet() = default;
    ServiceSet(const ServiceSet&) = delete;
    ServiceSet& operator=(const ServiceSet&) = delete;

    // The set of the running engine; throws a clear error when none runs.
    static ServiceSet& Current() { return s_current ? *s_current : NoCurrent(); }
    static ServiceSet* TryCurrent() { return s_current; }
    static void SetCurrent(ServiceSet* services) { s_current = services; }

    // By the type's tag: an index into a table, no hashing (per-frame code asks often).
    template <class T>
    T& Get() {
        const std::uint32_t tag = TypeTagOf<T>();
        if (tag < _byTag.size() && _byTag[tag]) return static_cast<T&>(*_byTag[tag]);
        auto service = std::make_unique<T>();
        T& ref = *service;
        _order.push_back(service.get());
        const StageMask stages = service->Stages();
        for (int s = 0; s < kFrameStages; ++s)
            if (stages & StageBit(FrameStage(s))) _byStage[std::size_t(s)].push_back(service.get());
        if (tag >= _byTag.size()) _byTag.resize(tag + 1, nullptr);
        _byTag[tag] = service.get();
        _services.emplace(typeid(T), std::move(service));
        return ref;
    }
    // Calls every service at `stage`, in the order they were created.
    void RunStage(FrameStage stage);
    void Clear();

private:
    [[noreturn]] static ServiceSet& NoCurrent();
    static inline ServiceSet* s_current = nullptr;

    std::unordered_map<std::type_index, std::unique_ptr<Service>> _services;
    std::vector<Service*> _order;
    std::array<std::vector<Service*>, kFrameStages> _byStage;  // creation order, per stage
    std::vector<Service*> _byTag;  // by TypeTagOf
};

// The running engine's service of type T, created on first use.
template <class T>
T& GetService() {
    return ServiceSet::Current().template Get<T>();
}

}  // namespace Engine
