// The student centre of the main window (sheet bskntbsht8): a tool bar of three sub-page buttons and
// the sub-pages: links to the site's pages (opened in the default browser), the contact picture, the
// order form and the payment picture that follows a successful order.
#pragma once

#include "platform/list_controls.h"
#include "platform/radio_button.h"
#include "platform/containers.h"

namespace morva {

// The site's address, ending in "/": the setting "SiteBaseUrl", else the project's default.
QString SiteBaseUrl();
// The same address as the pictures show it to the learner: without "https://" and the closing "/".
QString SiteAddressText();

class StudentCentrePage : public TPanel {
 public:
  explicit StudentCentrePage(TTabSheet* sheet);

  void ToolButton31Click();  // links
  void ToolButton29Click();  // contact
  void ToolButton32Click();  // order form
  void btn16Click();         // submit the order
  // Opens the site's page of a link button.
  void OpenLink(const QString& path);

  TToolBar* ToolBar6;
  TToolButton* ToolButton31;
  TToolButton* ToolButton29;
  TToolButton* ToolButton32;
  TPageControl* PageControl3;
  TTabSheet* TabSheet13;
  TTabSheet* TabSheet14;
  TTabSheet* TabSheet16;
  TTabSheet* bskntbsht11;
  TImage* img4;
  // The link buttons over the links picture, with the site path each opens.
  std::vector<std::pair<TSpeedButton*, QString>> Links;
  TImage* img2;
  TLabel* Label62;
  TLabel* lbl10;
  TLabel* lbl11;
  TComboBox* cbb2;
  TEdit* edt1;
  TEdit* Edit2;
  TEdit* edt2;
  TButton* btn16;
  TImage* img5;
};

}  // namespace morva
