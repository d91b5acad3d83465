#pragma once

namespace Varrow::UI {

// The operations of a menu that scenes wire to buttons and gameplay events.
class IMenuMethods {
public:
    virtual ~IMenuMethods() = default;
    virtual void Switch() = 0;
    virtual void Switch(bool animate) = 0;
    virtual void Open() = 0;
    virtual void Open(bool animate) = 0;
    virtual void Close() = 0;
    virtual void Close(bool animate) = 0;
};

}  // namespace Varrow::UI
