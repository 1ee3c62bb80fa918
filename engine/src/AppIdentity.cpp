/*
 * Holds one identity for the whole process, default-made until set; the returned reference shows
 * later changes.
 */
#include "engine/AppIdentity.h"

#include <utility>

namespace engine {
namespace {
AppIdentity& current() {
    static AppIdentity identity;
    return identity;
}
}  // namespace

void setAppIdentity(AppIdentity identity) { current() = std::move(identity); }
const AppIdentity& appIdentity() { return current(); }

}  // namespace engine
