/*
 * Clears the target's visible flag on update, whatever the progress; clones carry no state.
 */
#include "actions/Hide.h"

#include "scene/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

Hide* Hide::clone() const {
    return create();
}

void Hide::update(float /*t*/) {
    target_->setVisible(false);
}

} // namespace engine
