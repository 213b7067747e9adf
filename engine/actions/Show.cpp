/*
 * Makes the target visible; progress is ignored and a clone carries no settings.
 */
#include "actions/Show.h"

#include "scene/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

Show* Show::clone() const {
    return create();
}

void Show::update(float /*t*/) {
    target_->setVisible(true);
}

} // namespace engine
