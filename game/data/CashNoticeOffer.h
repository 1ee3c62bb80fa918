// CashNoticeOffer: what the payment notice pays, apart from its window. One per notice.
//   The amount the notice shows was paid by whoever opened it. Its offer is settled once:
//   doubled (a granted video pays the same amount a second time) or dismissed (nothing more
//   is paid; the notice then asks for its interstitial). After either, neither button pays
//   or asks for anything, and a grant that arrives late pays nothing.
// Main thread only.
#pragma once
#include <optional>

namespace game {

class CashNoticeOffer {
public:
    // Whether the offer is still open (neither doubled nor dismissed).
    bool open() const { return !m_settled; }
    // A granted doubling video: pays `shown` again and returns it; none once settled.
    std::optional<float> payDouble(float shown);
    // Dismissed without the video: true the first time, false once settled.
    bool dismiss();

private:
    bool m_settled = false;
};

}  // namespace game
