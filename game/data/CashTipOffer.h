// CashTipOffer: what the cash tip after a boss pays, apart from its window. One per opening.
//   On opening, one draw of the cash chance says whether the tip offers its extra payment
//   (never while the cash feature is closed). The extra payment, for a granted video, is one
//   cash payment of a one-piece reward, added to the balance; it is paid once per opening
//   however many grants arrive. The caller shows the amount it returns.
// Main thread only.
#pragma once
#include <optional>

namespace game {

class CashTipOffer {
public:
    // The opening's draw: whether the extra payment is offered.
    static bool drawExtra();
    // Pays the extra payment and returns it; none when it was paid already.
    std::optional<float> payExtra();
    bool paid() const { return m_paid; }

private:
    bool m_paid = false;
};

}  // namespace game
