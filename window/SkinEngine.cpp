#include "window/SkinEngine.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace capdesk {

void SkinEngine::SetProperty(uint32_t dispatchNumber, int32_t value) {
  calls_.push_back({dispatchNumber, value});
  if (dispatchNumber == kSkinNumber) skin_ = value;
}

void SkinEngine::Invoke(uint32_t dispatchNumber) {
  calls_.push_back({dispatchNumber, 0});
  if (dispatchNumber == kLoadSkin) loaded_ = skin_ != 0;
  if (dispatchNumber != kApplySkin || !loaded_) return;
  // Every skin number gives the one flat style of the house; set it once per application.
  if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

}  // namespace capdesk
