#pragma once
// The category screen (four tiles, only "LOGIC" leads anywhere), its tile widget and the bare
// background screen its back button leads to. Nothing in the game opens them; they are kept
// whole for a build that does.
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

class ItemCategory : public tw::ui::ImageView {
public:
    static ItemCategory* create();
    const char* className() const override { return "ItemCategory"; }

    virtual std::string getTileCategory() { return tileCategory; }
    virtual void setTileCategory(const std::string& value) { tileCategory = value; }
    virtual std::string getTileContent() { return tileContent; }
    virtual void setTileContent(const std::string& value) { tileContent = value; }
    virtual std::string getRank() { return rank; }
    virtual void setRank(const std::string& value) { rank = value; }

    // Loads the picture, adds the content and category labels and takes touches (doing nothing
    // with them until the screen gives the tile a handler).
    void initItem(const std::string& picture);
    void onEnter() override { tw::ui::ImageView::onEnter(); }

private:
    std::string tileCategory;
    std::string tileContent;
    std::string rank;
};

class CategoryGameLayer : public tw::Layer {
public:
    // A layer whose set-up failed is not added: the scene is then empty.
    static tw::Scene* createScene();
    static CategoryGameLayer* create();
    const char* className() const override { return "CategoryGameLayer"; }
    bool init() override;
};

class StartGameLayer : public tw::Layer {
public:
    static tw::Scene* createScence();
    static StartGameLayer* create();
    const char* className() const override { return "StartGameLayer"; }
    bool init() override;
};
