// Button: a widget with three pictures (normal, pressed, disabled), a title text and a slight zoom while
// it is pressed. It shows the pressed picture while a claimed finger is inside it, the disabled picture
// while it is not bright (a disabled button is not bright), the normal picture otherwise; a state
// without a picture of its own shows the normal one. Touch is on from the start.
// Uses: ui/Widget, scene/ (Sprite, Label for the title).
#pragma once

#include "ui/Widget.h"

#include <string>

namespace engine {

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

    void setTitleText(const std::string& text) { titleText_ = text; }
    const std::string& getTitleText() const { return titleText_; }
    void setTitleFontName(const std::string& font) { titleFont_ = font; }
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size) { titleFontSize_ = size; }
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color) { titleColor_ = color; }
    const Color3B& getTitleColor() const { return titleColor_; }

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
    };

    Picture pictures_[3];
    bool pressedAction_ = true;
    float zoomScale_ = 0.1f;
    Node* holder_ = nullptr;
    std::string titleText_;
    std::string titleFont_;
    float titleFontSize_ = 24.0f;
    Color3B titleColor_ = Color3B::WHITE;
};

} // namespace engine
