// For controls that move what lies under a still pointer while a drag runs (scrolling during the drag, say): the
// running drag's tracking step is taken again at once at its last tracked position, so the target is asked again
// and the cursor follows. Nothing happens when no drag runs, or while the drag is asking a control already.
#pragma once

namespace vcl {

void RepeatDragStep();

}  // namespace vcl
