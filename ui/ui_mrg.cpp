/*
 * Passes both fades to the title panel alone, if one is set.
 */
#include "ui/ui_mrg.h"

#include "ui/ui_tittle_panel.h"

void UIMrg::FadeIn() {
  if (titlePanel) titlePanel->Active();
}

void UIMrg::FadeOut() {
  if (titlePanel) titlePanel->UnActive();
}
