#pragma once
// A two-state switch. A tap flips it and raises SELECTED or UNSELECTED (after the touch callback's
// ENDED); setSelected() changes the state without raising anything.
#include <functional>
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace tw::ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    // The short form: a background and a cross.
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    bool init() override;
    const char* className() const override { return "CheckBox"; }

    // Any name may be empty. The content size follows the background.
    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // The background drawn now (the cross is drawn above it while selected).
    const Picture& getShownBackground() const;
    const Picture& getShownCross() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    void releaseUpEvent() override;

private:
    Picture background_, backgroundSelected_, cross_, backgroundDisabled_, crossDisabled_;
    bool selected_ = false;
    EventCallback eventCallback_;
};

}  // namespace tw::ui
