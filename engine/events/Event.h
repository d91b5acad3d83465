#pragma once
// Event<Args...>: the serializable event.
//
// Persistent calls come from content files: a target object (a component or a
// scene object), the target's registered type, a method or property setter of
// it, and an optional constant argument. Code adds runtime listeners with
// AddListener, which returns an id for RemoveListener.
//
// Invoke calls the persistent calls in list order, then the runtime listeners
// in the order added, synchronously. A persistent call whose target was
// destroyed is skipped. Adding or removing listeners during Invoke is safe:
// a listener removed during the dispatch is not called after its removal;
// one added during it is first called by the next Invoke.
//
// A persistent call without "arg" calls a method that takes no parameters, or
// one whose parameters are exactly the event's (they are passed through).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/events/ListenerList.h"
#include "engine/reflect/Clone.h"
#include "engine/reflect/Codec.h"

namespace Engine {

struct PersistentCall {
    RefBase target;
    std::string type;  // registered type name of the target ("SceneObject" for the object)
    std::string call;  // method or property name
    Json arg;          // constant argument, or null
    bool hasArg = false;
    std::function<void(void* const* args)> invoke;
    const MethodInfo* method = nullptr;  // what invoke calls, once bound
};

namespace detail {
// Finds the method and prepares `call.invoke`; fails through `ctx`.
void BindPersistentCall(PersistentCall& call, const std::vector<std::type_index>& eventArgs, ReadContext& ctx);
void ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, const std::vector<std::type_index>& eventArgs,
                         ReadContext& ctx);
Json WritePersistentCalls(const std::vector<PersistentCall>& calls, WriteContext& ctx);
using SharedCalls = std::shared_ptr<std::vector<PersistentCall>>;
// The calls of a copy of an event: those with a live target, retargeted by
// `ctx` (shared with the original when none moves).
SharedCalls ClonePersistentCalls(const SharedCalls& from, const std::vector<std::type_index>& eventArgs, CloneContext& ctx);
}  // namespace detail

template <class... Args>
class Event {
public:
    using ListenerId = typename ListenerList<Args...>::Id;

    ListenerId AddListener(std::function<void(Args...)> listener) { return _listeners.Add(std::move(listener)); }
    void RemoveListener(ListenerId id) { _listeners.Remove(id); }
    void RemoveAllListeners() { _listeners.Clear(); }
    std::size_t ListenerCount() const { return _listeners.Count(); }

    void Invoke(Args... args) const {
        void* argv[sizeof...(Args) + 1] = {const_cast<void*>(static_cast<const void*>(&args))..., nullptr};
        // The persistent calls are copied on write, never here: a dispatch
        // holds the list it started with (a call may rewire this event), so
        // an Invoke allocates nothing.
        if (const auto calls = _calls)
            for (const auto& c : *calls)
                if (c.invoke && c.target.GetObject()) c.invoke(argv);
        _listeners.Invoke(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    const std::vector<PersistentCall>& PersistentCalls() const {
        static const std::vector<PersistentCall> none;
        return _calls ? *_calls : none;
    }
    std::size_t PersistentCallCount() const { return _calls ? _calls->size() : 0; }
    // Wires a persistent call in code, as a content file would.
    void AddPersistentCall(Object& target, std::string type, std::string call, Json arg = nullptr) {
        PersistentCall pc;
        pc.target = RefBase(&target);
        pc.type = std::move(type);
        pc.call = std::move(call);
        pc.hasArg = !arg.is_null();
        pc.arg = std::move(arg);
        ReadContext ctx("<code>");
        detail::BindPersistentCall(pc, ArgTypes(), ctx);
        Calls().push_back(std::move(pc));
    }
    void ClearPersistentCalls() { _calls.reset(); }

    static std::vector<std::type_index> ArgTypes() { return {std::type_index(typeid(std::remove_cvref_t<Args>))...}; }

private:
    template <class T, class E>
    friend struct Codec;
    template <class T>
    friend struct Cloner;

    // The list to change: made on first use, copied when shared (with a
    // running Invoke or with a copy of this event).
    std::vector<PersistentCall>& Calls() {
        if (!_calls) _calls = std::make_shared<std::vector<PersistentCall>>();
        else if (_calls.use_count() > 1) _calls = std::make_shared<std::vector<PersistentCall>>(*_calls);
        return *_calls;
    }
    std::shared_ptr<std::vector<PersistentCall>> _calls;
    ListenerList<Args...> _listeners;
};

template <class... Args>
struct Codec<Event<Args...>> {
    static void Read(const Json& j, Event<Args...>& out, ReadContext& ctx) {
        detail::ReadPersistentCalls(j, out.Calls(), Event<Args...>::ArgTypes(), ctx);
    }
    static Json Write(const Event<Args...>& e, WriteContext& ctx) { return detail::WritePersistentCalls(e.PersistentCalls(), ctx); }
};

template <class... Args>
struct Cloner<Event<Args...>> {
    static constexpr bool defined = true;
    static void Copy(const Event<Args...>& from, Event<Args...>& to, CloneContext& ctx) {
        to._calls = detail::ClonePersistentCalls(from._calls, Event<Args...>::ArgTypes(), ctx);
    }
};

}  // namespace Engine
