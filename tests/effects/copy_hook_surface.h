// A recording surface that keeps no list of operations but hands every copy to
// a callback, so a test can look at millions of copies without storing them.
#pragma once

#include "effects/recording_surface.h"

#include <functional>
#include <utility>

class CopyHookSurface : public RecordingSurface {
public:
    using Hook = std::function<void(int x, int y, int w, int h)>;

    CopyHookSurface(int width, int height, Hook hook = {})
        : RecordingSurface(width, height, false)
        , m_hook(std::move(hook))
    {
    }

    void Copy(int x, int y, int w, int h) override
    {
        if (m_hook)
            m_hook(x, y, w, h);
        RecordingSurface::Copy(x, y, w, h);
    }

private:
    Hook m_hook;
};
