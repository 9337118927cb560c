#include "framework/UIFEventAutoRelease.h"

#include <utility>

UIFEventAutoRelease::~UIFEventAutoRelease() {
  for (Subscription& handle : releaseIDList)
    if (!handle.released()) handle.Release();
}

void UIFEventAutoRelease::AutoRelease(Subscription release) { releaseIDList.push_back(std::move(release)); }

void UIFEventAutoRelease::RemoveAllListener() {
  // By index: a release must not be disturbed by the list growing meanwhile.
  for (std::size_t i = 0; i < releaseIDList.size(); ++i) releaseIDList[i].Release();
}

void UIFEventAutoRelease::OnDestroy() { RemoveAllListener(); }
