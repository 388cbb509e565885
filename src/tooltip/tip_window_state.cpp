/*
 * Popup-on-demand gives tracking mode, otherwise hover mode through Subclass; only uncentred
 * tracking is also transparent.
 */
#include "tooltip/tip_window_state.h"

int ToolFlagsFor(bool centered, bool popupOnDemand)
{
    using namespace ToolFlags;
    if (centered && popupOnDemand)
        return IdIsWindow | CenterTip | Track;
    if (centered)
        return IdIsWindow | CenterTip | Subclass;
    if (popupOnDemand)
        return IdIsWindow | Track | Transparent;
    return IdIsWindow | Subclass;
}
