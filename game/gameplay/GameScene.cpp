/*
 * Puts the component types into the component factory under the names templates ask for, then
 * builds the whole game world from one scene template. The factory is all that links the two
 * functions, so registration has to run first. Nodes made by the load belong to the engine's tree,
 * and the caller gets just a pointer to the root.
 */
#include "gameplay/GameScene.h"

#include "core/Logs.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/ComponentFactory.h"
#include "engine/Physics.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/ui/UiTypes.h"
#include "gameplay/BackGroundManager.h"
#include "gameplay/BodySetup.h"
#include "gameplay/EffectBurst.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameEffect.h"
#include "gameplay/GameKnife.h"
#include "gameplay/GamePlay.h"
#include "gameplay/SnowFall.h"

namespace game {

void GameScene::registerComponents() {
    using engine::ComponentFactory;
    // The engine types may already be registered by another part of the program, so each is looked
    // up first. "RectTransform" answers for the whole set that the UI registration adds.
    if (!ComponentFactory::has("Camera")) engine::Camera::registerType();
    if (!ComponentFactory::has("Canvas")) engine::Canvas::registerType();
    if (!ComponentFactory::has("SpriteRenderer")) engine::SpriteRenderer::registerType();
    if (!ComponentFactory::has("RectTransform")) engine::ui::registerTypes();
    ComponentFactory::registerType<GamePlay>("GamePlay");
    ComponentFactory::registerType<GameBoard>("GameBoard");
    ComponentFactory::registerType<GameKnife>("GameKnife");
    ComponentFactory::registerType<GameEffect>("GameEffect");
    ComponentFactory::registerType<BackGroundManager>("BackGroundManager");
    ComponentFactory::registerType<EffectBurst>("EffectBurst");
    ComponentFactory::registerType<SnowFall>("SnowFall");
    ComponentFactory::registerType<BodySetup>("BodySetup");
}

engine::Node* GameScene::load() {
    // Physics comes before the template, so that it is in place when the scene's components are
    // created.
    engine::Physics::install();
    engine::Node* root = engine::Templates::instantiate("scenes/Game", nullptr);
    if (!root) Logs::In("gameplay").error("the game scene 'scenes/Game' cannot be built");
    return root;
}

}  // namespace game
