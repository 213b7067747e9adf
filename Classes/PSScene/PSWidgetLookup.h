// PSWidgetLookup: the look-up every screen does in InitUI: a descendant widget of the UI tree by name,
// of the class the screen expects. A missing widget, or one of another class, is asserted (one line
// naming the widget and the screen's source line that asked for it) and the screen goes on with null.
// Uses: engine/ui (Widget), engine/base (assertion).
#pragma once

#include "base/Log.h"
#include "ui/Widget.h"

#include <string>

// The call site comes from the compiler's builtins (std::source_location is not in every compiler the
// project builds with).
template <typename WidgetType>
WidgetType* PSFindWidget(engine::Widget* root, const std::string& name, const char* file = __builtin_FILE(),
                         const char* function = __builtin_FUNCTION(), int line = __builtin_LINE()) {
    engine::Widget* found = root ? root->findWidget(name) : nullptr;
    auto* typed = dynamic_cast<WidgetType*>(found);
    engine::checkAssertion(typed != nullptr, file, function, line,
                           "the layout has no widget \"" + name + "\" of the expected class");
    return typed;
}
