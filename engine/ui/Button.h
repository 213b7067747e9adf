// Button: a widget with three pictures (normal, pressed, disabled), a title text and a slight zoom while
// it is pressed. It shows the pressed picture while a claimed finger is inside it, the disabled picture
// while it is not bright (a disabled button is not bright), the normal picture otherwise; a state
// without a picture of its own shows the normal one. Touch is on from the start.
// Uses: ui/Widget, scene/ (Sprite, Label for the title).
#pragma once

#include "ui/Widget.h"

#include <string>

namespace engine {

class Label;

class Button : public Widget {
public:
    // Which picture the button shows.
    enum class Look : int {
        NORMAL = 0,   // at rest
        PRESSED = 1,  // a claimed finger is inside
        DISABLED = 2, // not bright
    };

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    const char* getTypeName() const override { return "Button"; }

    // Empty names leave that state without a picture of its own.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile(Look look) const { return pictures_[static_cast<int>(look)].name; }
    TextureResType getTextureResType(Look look) const { return pictures_[static_cast<int>(look)].type; }
    Look getLook() const;

    // The zoom while pressed: the pictures and the title grow by this fraction (default 0.1).
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedAction_; }
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale_; }
    // The node that carries the pictures and the title; the press zoom scales it, not the button.
    Node* getRendererHolder() const { return holder_; }
    // The sprite of a look's own picture, or null when it has none (or it could not be loaded).
    Sprite* getPictureRenderer(Look look) const { return pictures_[static_cast<int>(look)].sprite; }

    // The title is drawn once it has a font (a TTF file) and a string; a font that cannot be opened is
    // logged and leaves the button without a title.
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return titleText_; }
    void setTitleFontName(const std::string& font);
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return titleColor_; }
    Label* getTitleRenderer() const { return title_; }

    // True (the default): the size is the normal picture's. Giving a size turns it off and stretches
    // the pictures over the box.
    void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;

protected:
    Button() = default;
    void onStateChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    struct Picture {
        std::string name;
        TextureResType type = TextureResType::LOCAL;
        Sprite* sprite = nullptr;
    };

    void loadPicture(Look look, const std::string& name, TextureResType type);
    void layoutRenderers();
    void rebuildTitle();

    Picture pictures_[3];
    bool ignoreSize_ = true;
    Label* title_ = nullptr;
    bool pressedAction_ = true;
    float zoomScale_ = 0.1f;
    Node* holder_ = nullptr;
    std::string titleText_;
    std::string titleFont_;
    float titleFontSize_ = 24.0f;
    Color3B titleColor_ = Color3B::WHITE;
};

} // namespace engine
