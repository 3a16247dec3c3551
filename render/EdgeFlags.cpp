/*
 * Turns an edge type into the edge flags a bevel is drawn with; unlisted values give 0, not an
 * error.
 */
#include "core/ctlScrollbar.h"

namespace velmora {

uint32_t EdgeFlagsFor(int32_t edgeType) {
    using namespace host::Edge;
    switch (edgeType) {
        case Raised: return EDGE_RAISED;
        case Sunken: return EDGE_SUNKEN;
        case Bump: return EDGE_BUMP;
        case Etched: return EDGE_ETCHED;
        // The flat looks take a single outer edge; the four above pair an outer with an inner one.
        case FlatRaised: return BDR_RAISEDOUTER;
        case FlatSunken: return BDR_SUNKENOUTER;
        default: return 0;  // that look has no bevel
    }
}

}  // namespace velmora
