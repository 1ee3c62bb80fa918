/*
 * Makes the framework's components and then the screen classes known to the component factory by
 * name, once per run. Repeated calls return at once, so several start-up paths may call it without
 * arranging who goes first.
 */
#include "screens/ScreenRegistry.h"

#include "engine/ComponentFactory.h"
#include "screens/DialogWindow.h"
#include "screens/FadeOutWindow.h"
#include "screens/GameFailWindow.h"
#include "screens/GameMainWindow.h"
#include "screens/LoadingWindow.h"
#include "screens/MainMenuWindow.h"
#include "screens/ReplayButtonWindow.h"
#include "screens/NewWindow.h"
#include "screens/samples/SampleChildWindow.h"
#include "screens/samples/SampleInnerWindow.h"
#include "screens/samples/SampleLazyListWindow.h"
#include "screens/samples/SampleMainWindow.h"
#include "screens/samples/SamplePoolListWindow.h"
#include "screens/samples/SampleSecondWindow.h"
#include "screens/samples/SampleStaticWindow.h"
#include "ui/UIComponents.h"

namespace game {

void ScreenRegistry::Register() {
    // Set before the work begins, so a call made from inside the registrations returns too. It is
    // a plain bool without a lock, which is why the calls must stay on one thread.
    static bool done = false;
    if (done) return;
    done = true;
    // The framework's own components first: the screens' templates are built from them.
    UIComponents::Register();
    using engine::ComponentFactory;
    // The compiler does not check the string against the type, so a copied line needs both
    // changed. For NewWindow, MainMenuWindow and ReplayButtonWindow the string equals kClassName;
    // a rename has to keep the two the same.
    ComponentFactory::registerType<DialogWindow>("DialogWindow");
    ComponentFactory::registerType<LoadingWindow>("LoadingWindow");
    ComponentFactory::registerType<FadeOutWindow>("FadeOutWindow");
    ComponentFactory::registerType<NewWindow>("NewWindow");
    ComponentFactory::registerType<MainMenuWindow>("MainMenuWindow");
    ComponentFactory::registerType<GameMainWindow>("GameMainWindow");
    ComponentFactory::registerType<GameFailWindow>("GameFailWindow");
    ComponentFactory::registerType<ReplayButtonWindow>("ReplayButtonWindow");
    // The sample classes only; their dump section comes with `--sample` (SampleScreens).
    ComponentFactory::registerType<SampleMainWindow>("SampleMainWindow");
    ComponentFactory::registerType<SampleSecondWindow>("SampleSecondWindow");
    ComponentFactory::registerType<SampleChildWindow>("SampleChildWindow");
    ComponentFactory::registerType<SampleInnerWindow>("SampleInnerWindow");
    ComponentFactory::registerType<SampleStaticWindow>("SampleStaticWindow");
    ComponentFactory::registerType<SampleLazyListWindow>("SampleLazyListWindow");
    ComponentFactory::registerType<SamplePoolListWindow>("SamplePoolListWindow");
}

}  // namespace game
