#include "core/InvokeFunc.h"

#include <algorithm>
#include <utility>

#include "core/FuncTools.h"
#include "core/TimeUtil.h"
#include "engine/Log.h"

namespace game {

std::map<int, InvokeFunc::InvokeItem> InvokeFunc::invokeCallBacks;
std::map<int, InvokeFunc::InvokeItem> InvokeFunc::invokeCallBackAdds;
std::vector<int> InvokeFunc::invokeRemoveIds;
bool InvokeFunc::s_inPass = false;

InvokeFunc::InvokeItem::InvokeItem(int id, float delay, double startTime, Callback callback,
                                     int repeatCount)
    : id(id), delay(delay), startTime(startTime), repeatCount(repeatCount), callback(std::move(callback)) {}

bool InvokeFunc::InvokeItem::Invoke() {
    return Invoke(TimeUtil::GetCurrentTime());
}

bool InvokeFunc::InvokeItem::Invoke(double now) {
    if (now < startTime + delay) return false;
    // If the callback throws, nothing below runs: the call is not counted and the item stays due.
    callback();
    startTime = TimeUtil::GetCurrentTime();
    ++nowRepeat;
    return repeatCount != 0 && nowRepeat >= repeatCount;
}

int InvokeFunc::AddInvokeFunc(float delay, Callback callback) {
    return AddInvokeFunc(delay, std::move(callback), 1);
}

int InvokeFunc::AddInvokeFunc(float delay, Callback callback, int repeatCount) {
    const int id = FuncTools::GetIntDictionaryEmptyId(invokeCallBacks, invokeCallBackAdds);
    invokeCallBackAdds.emplace(
        id, InvokeItem(id, delay, TimeUtil::GetCurrentTime(), std::move(callback), repeatCount));
    return id;
}

int InvokeFunc::AddInvokeFuncRepeat(float delay, Callback callback, int repeatCount) {
    return AddInvokeFunc(delay, std::move(callback), repeatCount);
}

void InvokeFunc::RemoveInvokeFunc(int id) {
    // An item that has not joined yet is cancelled here: waiting for the pass would apply the
    // removal before the item joins, and the call the caller just cancelled would still come.
    if (invokeCallBackAdds.erase(id) > 0) return;
    invokeRemoveIds.push_back(id);
}

void InvokeFunc::HandleInvokeFuncs() {
    ZW_ASSERT(!s_inPass,
              "InvokeFunc::HandleInvokeFuncs called from inside a scheduled call; only the frame "
              "loop runs passes");
    s_inPass = true;
    struct EndPass {
        ~EndPass() { s_inPass = false; }
    } endPass;

    if (!invokeRemoveIds.empty()) {
        for (int id : invokeRemoveIds) invokeCallBacks.erase(id);
        invokeRemoveIds.clear();
    }
    if (!invokeCallBackAdds.empty()) {
        invokeCallBacks.merge(invokeCallBackAdds);
        ZW_ASSERT(invokeCallBackAdds.empty(), "InvokeFunc: a joining item shares its id with an active one");
    }
    // Callbacks only touch the joining map and the removal list, so this walk is never disturbed.
    // The clock is read again only after a call has run: between calls it cannot have moved by
    // more than the walk itself takes, and a clock read costs more than the rest of a quiet pass.
    double now = TimeUtil::GetCurrentTime();
    for (auto& [id, item] : invokeCallBacks) {
        const int callsBefore = item.nowRepeat;
        const bool finished = item.Invoke(now);
        if (item.nowRepeat != callsBefore) now = TimeUtil::GetCurrentTime();
        if (finished) RemoveInvokeFunc(id);
    }
}

int InvokeFunc::LiveCount() {
    int count = static_cast<int>(invokeCallBackAdds.size());
    for (const auto& entry : invokeCallBacks)
        if (std::find(invokeRemoveIds.begin(), invokeRemoveIds.end(), entry.first) == invokeRemoveIds.end())
            ++count;
    return count;
}

bool InvokeFunc::IsLive(int id) {
    if (invokeCallBackAdds.contains(id)) return true;
    return invokeCallBacks.contains(id) &&
           std::find(invokeRemoveIds.begin(), invokeRemoveIds.end(), id) == invokeRemoveIds.end();
}

}  // namespace game
