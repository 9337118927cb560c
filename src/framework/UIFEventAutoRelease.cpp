#include "framework/UIFEventAutoRelease.h"

#include <utility>

void UIFEventAutoRelease::AutoRelease(std::shared_ptr<IRelease> release) {
  releaseIDList.push_back(std::move(release));
}

void UIFEventAutoRelease::RemoveAllListener() {
  // By index: a release must not be disturbed by the list growing meanwhile.
  for (std::size_t i = 0; i < releaseIDList.size(); ++i) {
    // A null handle (a subscription that was never made) has nothing to release.
    if (const std::shared_ptr<IRelease> handle = releaseIDList[i]) handle->Release();
  }
}

void UIFEventAutoRelease::OnDestroy() { RemoveAllListener(); }
