// Liveness shared by nodes and components, and the weak handle that tests it.
// Destroying an object makes every handle to it test as absent at once; the memory itself is
// released at the end of the frame (deferred destruction), so raw pointers held during the
// current frame stay valid but must be checked through a handle before use in a later frame.
#pragma once
#include <memory>

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<bool>(true)) {}
    Object(const Object&) : life_(std::make_shared<bool>(true)) {}  // a copy is a new object
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { *life_ = false; }

    // False from the moment destruction was asked for.
    bool alive() const { return *life_; }

protected:
    void markDestroyed() { *life_ = false; }

private:
    template <class T>
    friend class Handle;
    std::shared_ptr<bool> life_;
};

// A weak reference to a node or component: tests false once the target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target), life_(target ? target->life_ : nullptr) {}
    template <class U>
    Handle(const Handle<U>& other) : ptr_(other.getUnchecked()), life_(other.lifeToken()) {}

    T* get() const { return valid() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return valid(); }
    bool valid() const { return life_ && *life_; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    bool operator==(const Handle& o) const { return get() == o.get(); }

    // For conversions and the clone remapping only; may dangle.
    T* getUnchecked() const { return ptr_; }
    const std::shared_ptr<bool>& lifeToken() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> life_;
};

}  // namespace engine
