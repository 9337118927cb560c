#include "ui/InterfaceComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/PanelTweenTools.h"
#include "ui/Toast.h"

void RegisterInterfaceComponents() {
  auto& r = engine::ComponentRegistry::Instance();
  r.Register<Toast>("Toast").Ref("mText", &Toast::mText).Ref("mContent", &Toast::mContent);
  r.Register<PanelTweenTools>("PanelTweenTools");
}
