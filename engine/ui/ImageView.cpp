/*
 * Records a picture's name and source type and whether the size was given by hand, and carries
 * these over to a clone.
 */
#include "ui/ImageView.h"

namespace engine {

ImageView* ImageView::create() {
    auto* view = new ImageView();
    view->init();
    view->autorelease();
    return view;
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* view = create();
    view->loadTexture(name, type);
    return view;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    textureFile_ = name;
    textureType_ = type;
}

void ImageView::setContentSize(const Size& size) {
    // A size given by hand ends the following of the picture's size.
    ignoreSize_ = false;
    Widget::setContentSize(size);
}

Widget* ImageView::createCloneInstance() const {
    return ImageView::create();
}

void ImageView::copySpecialProperties(const Widget* model) {
    // The cast needs a model of this same class.
    const auto* view = static_cast<const ImageView*>(model);
    loadTexture(view->textureFile_, view->textureType_);
    ignoreSize_ = view->ignoreSize_;
}

} // namespace engine
