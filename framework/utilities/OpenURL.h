#pragma once
// OpenURL: opens its address (a web page, a store page, a mail link) when an
// event calls Open(). An empty or blank address opens nothing; the platform
// opens only http, https and mailto links and refuses the rest with one
// error line.

#include <string>

#include "engine/scene/Component.h"

namespace Varrow {

class OpenURL : public Engine::Component {
public:
    std::string URL;

    void Open();

    template <class B>
    static void Describe(B& t) {
        t.Field("URL", &OpenURL::URL);
        t.Method("Open", &OpenURL::Open);
    }
};

}  // namespace Varrow
