#pragma once
// Services: the per-runtime state of a subsystem (physics world, tween
// manager, ...), created on first use and called at the frame stages the
// runtime runs. The runtime owns one ServiceSet and makes it current; the
// subsystems reach their service through GetService<T>() without knowing the
// runtime.

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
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
        if (tag < _byTag.size() && _byTag[tag]) [[likely]]
            return static_cast<T&>(*_byTag[tag]);
        return Make<T>(tag);
    }
    // Calls every service at `stage`, in the order they were created; one
    // created during a stage is called at that stage too.
    void RunStage(FrameStage stage) {
        const auto& list = _byStage[std::size_t(stage)];
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->OnStage(stage);
    }
    void Clear();

private:
    // The first use: out of line, so that a lookup is a few loads.
    template <class T>
    [[gnu::noinline]] T& Make(std::uint32_t tag) {
        // A service that keeps OnStage as it is has no per-frame work: no stage calls it.
        constexpr bool kHasStages = !std::is_same_v<decltype(&T::OnStage), void (Service::*)(FrameStage)>;
        return static_cast<T&>(Add(std::make_unique<T>(), typeid(T), tag, kHasStages));
    }
    [[noreturn]] static ServiceSet& NoCurrent();
    Service& Add(std::unique_ptr<Service> service, std::type_index type, std::uint32_t tag, bool hasStages);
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
