// The student centre of the main window: a tool bar of three sub-page buttons and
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
  Q_OBJECT
 public:
  explicit StudentCentrePage(TTabSheet* sheet);

  void ShowLinksPage();  // links
  void ShowContactPage();  // contact
  void ShowOrderPage();  // order form
  void SubmitOrder();         // submit the order
  // Opens the site's page of a link button.
  void OpenLink(const QString& path);

  TToolBar* subPageBar;
  TToolButton* linksButton;
  TToolButton* contactButton;
  TToolButton* orderButton;
  TPageControl* subPages;
  TTabSheet* linksSheet;
  TTabSheet* contactSheet;
  TTabSheet* orderSheet;
  TTabSheet* paymentSheet;
  TImage* linksPicture;
  // The link buttons over the links picture, with the site path each opens.
  std::vector<std::pair<TSpeedButton*, QString>> Links;
  TImage* contactPicture;
  TLabel* siteLink;
  TLabel* orderTitle;
  TLabel* priceLabel;
  TComboBox* quantityBox;
  TEdit* nameBox;
  TEdit* telephoneBox;
  TEdit* addressBox;
  TButton* submitButton;
  TImage* paymentPicture;
};

}  // namespace morva
