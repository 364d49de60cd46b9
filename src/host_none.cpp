// The host of the native builds, POSIX and Windows alike: none draws the game, so what it
// would be told is dropped, and the calls compile away under link-time optimisation.
#include "host.h"

namespace host {

void tellSetting(long long, long long, const Setting&) {}

void tellPosition(long long, const Position&) {}

void tellProposal(long long, int) {}

void tellMove(long long, const Move&) {}

void tellTakeBackOffer(long long, int, int) {}

void tellResult(long long, bool) {}

void reportStatus(int) {}

}  // namespace host
