// The student centre of the main window: a tool bar of three sub-page buttons and
// the sub-pages: links to the site's pages (opened in the default browser), the contact picture, the
// order form and the payment picture that follows a successful order.
#pragma once

#include "platform/list_controls.h"
#include "platform/radio_button.h"
#include "platform/containers.h"
#include "platform/http_client.h"

namespace morva {

// The site's address, ending in "/": the setting "SiteBaseUrl", else the project's default.
QString SiteBaseUrl();
// The same address as the pictures show it to the learner: without "https://" and the closing "/".
QString SiteAddressText();

class StudentCentrePage : public TPanel {
  Q_OBJECT
 public:
  explicit StudentCentrePage(TTabSheet* sheet);

  // Sends the order in the background: the page says so and the button waits for the answer.
  void SubmitOrder();
  bool Sending() const { return sending_; }
  // Opens the site's page of a link button.
  void OpenLink(const QString& path);

  // A sub-page and the bar button that shows it.
  struct SubPage {
    TToolButton* button = nullptr;
    TTabSheet* sheet = nullptr;
  };
  TToolBar* subPageBar;
  TPageControl* subPages;
  SubPage linksPage;
  SubPage contactPage;
  SubPage orderPage;
  // Shown after an accepted order; no button leads to it.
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
  TLabel* sendingLabel;
  TImage* paymentPicture;

 private:
  void ShowOrderAnswer(const HttpResult& reply);
  bool sending_ = false;
};

}  // namespace morva
