/*
 * Shows one sprite as a protected renderer and keeps it centred in the widget's box. Loading,
 * switching the size mode and resizing all end in fitPicture, which works from ignoreSize_ and the
 * current box.
 */
#include "ui/ImageWidget.h"

#include "scene/Sprite.h"

namespace engine {

ImageWidget* ImageWidget::create() {
    auto* view = new ImageWidget();
    view->init();
    view->autorelease();
    return view;
}

ImageWidget* ImageWidget::create(const std::string& name, TextureResType type) {
    ImageWidget* view = create();
    view->loadTexture(name, type);
    return view;
}

void ImageWidget::loadTexture(const std::string& name, TextureResType type) {
    textureFile_ = name;
    textureType_ = type;
    if (picture_) {
        removeProtectedRenderer(picture_);
        picture_ = nullptr;
    }
    picture_ = createPicture(name, type);
    // Without a picture the widget keeps its previous size.
    if (!picture_) {
        return;
    }
    addProtectedRenderer(picture_);
    if (ignoreSize_) {
        // The base version is called because this class's own setContentSize would clear
        // ignoreSize_.
        Widget::setContentSize(picture_->getContentSize());
    }
    fitPicture();
}

void ImageWidget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    if (ignore && picture_) {
        Widget::setContentSize(picture_->getContentSize());
    }
    fitPicture();
}

void ImageWidget::setContentSize(const Size& size) {
    ignoreSize_ = false;
    Widget::setContentSize(size);
    fitPicture();
}

void ImageWidget::fitPicture() {
    if (!picture_) {
        return;
    }
    const Size& box = getContentSize();
    const Size& own = picture_->getContentSize();
    picture_->setPosition(box.width * 0.5f, box.height * 0.5f);
    // A 100 x 100 picture in a 200 x 50 box gets scales 2 and 0.5. An empty picture keeps scale 1,
    // which avoids a division by zero.
    bool stretch = !ignoreSize_ && own.width > 0 && own.height > 0;
    picture_->setScale(stretch ? box.width / own.width : 1.0f, stretch ? box.height / own.height : 1.0f);
}

Widget* ImageWidget::createCloneInstance() const {
    return ImageWidget::create();
}

void ImageWidget::copySpecialProperties(const Widget* model) {
    const auto* view = static_cast<const ImageWidget*>(model);
    // Copied before loading, since loadTexture resizes the widget while this is true.
    ignoreSize_ = view->ignoreSize_;
    Size size = getContentSize();
    loadTexture(view->textureFile_, view->textureType_);
    if (!ignoreSize_) {
        setContentSize(size);
    }
}

} // namespace engine
