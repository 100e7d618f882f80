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

  // Shows the links sub-page, the one the centre opens on.
  void ShowLinksPage();

 private:
  // Sends the order in the background: the page says so and the button waits for the answer.
  void SubmitOrder();
  // Opens the site's page of a link button.
  void OpenLink(const QString& path);
  // A sub-page and the bar button that shows it.
  struct SubPage {
    TToolButton* button = nullptr;
    TTabSheet* sheet = nullptr;
  };
  TToolBar* subPageBar_;
  TPageControl* subPages_;
  SubPage linksPage_;
  SubPage contactPage_;
  SubPage orderPage_;
  // Shown after an accepted order; no button leads to it.
  TTabSheet* paymentSheet_;
  TImage* linksPicture_;
  TImage* contactPicture_;
  TLabel* siteLink_;
  TLabel* orderTitle_;
  TLabel* priceLabel_;
  TComboBox* quantityBox_;
  TEdit* nameBox_;
  TEdit* telephoneBox_;
  TEdit* addressBox_;
  TButton* submitButton_;
  TLabel* sendingLabel_;
  TImage* paymentPicture_;

  void ShowOrderAnswer(const HttpResult& reply);
};

}  // namespace morva
