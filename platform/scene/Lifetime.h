#pragma once

#include <memory>

namespace Platform
{
/// The end of one object's life, as others can watch it. Scene objects and components each own
/// one; Ref holds what Watch() returns and reads as none once End() has run or the owner is gone.
class Lifetime
{
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() = default;

    /// A token that expires with this lifetime; already expired after End().
    std::weak_ptr<const void> Watch() const
    {
        if (!_token && !_ended)
            _token = std::make_shared<char>();
        return _token;
    }
    /// Every token handed out expires now (the owner may still be freed later).
    void End()
    {
        _token.reset();
        _ended = true;
    }
    bool HasEnded() const { return _ended; }

private:
    mutable std::shared_ptr<const void> _token; // made on the first Watch: most objects have no watchers
    bool _ended = false;
};
} // namespace Platform
