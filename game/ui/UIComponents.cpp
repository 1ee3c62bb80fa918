/*
 * Fills the component factory with the framework's types, one name per class, in a single call
 * that keeps no state of its own.
 */
#include "ui/UIComponents.h"

#include "engine/ComponentFactory.h"
#include "ui/ButtonEffectFunction.h"
#include "ui/ControllerTable.h"
#include "ui/EnterCloseAnim.h"
#include "ui/LongScreenFit.h"
#include "ui/RotateAnim.h"
#include "ui/ScrollViewItem.h"
#include "ui/ScrollViewTool.h"
#include "ui/UICircleImage.h"
#include "ui/UICircleImageTool.h"
#include "ui/UIRoot.h"
#include "ui/UIWindow.h"

namespace game {

// Templates refer to these strings, so changing one breaks the templates that use it.
// UICircleImage also returns its name from typeName(), and the two must stay equal. UIEffect has
// no entry here; its derived RotateAnim does.
void UIComponents::Register() {
    using engine::ComponentFactory;
    ComponentFactory::registerType<UIRoot>("UIRoot");
    ComponentFactory::registerType<UIWindow>("UIWindow");
    ComponentFactory::registerType<EnterCloseAnim>("EnterCloseAnim");
    ComponentFactory::registerType<RotateAnim>("RotateAnim");
    ComponentFactory::registerType<ScrollViewTool>("ScrollViewTool");
    ComponentFactory::registerType<ScrollViewItem>("ScrollViewItem");
    ComponentFactory::registerType<ControllerTable>("ControllerTable");
    ComponentFactory::registerType<ButtonEffectFunction>("ButtonEffectFunction");
    ComponentFactory::registerType<LongScreenFit>("LongScreenFit");
    ComponentFactory::registerType<UICircleImage>("UICircleImage");
    ComponentFactory::registerType<UICircleImageTool>("UICircleImageTool");
}

}  // namespace game
