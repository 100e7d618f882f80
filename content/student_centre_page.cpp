/*
 * Builds the student-centre panel: a vertical tool bar whose three buttons each show one tab
 * sheet, plus a fourth payment sheet that only an accepted order opens. A table of member pointers
 * ties each button to its SubPage, so the sheet created for an entry is the one its button
 * activates. The links and contact sheets draw their picture with the site's address written in.
 * Flat buttons over the links picture open SiteBaseUrl() plus a path in the browser. The order
 * form is checked locally, sent in the background, and its answer decides whether the payment
 * sheet is shown.
 */
#include "content/student_centre_page.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include "content/order_form.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/http_client.h"
#include "course/course_state.h"
#include "services/settings.h"
#include "services/sounds.h"
#include "services/web.h"
#include "services/window_pictures.h"
#include "platform/fonts.h"
#include "platform/image_codec.h"

namespace morva {

namespace {
// Used only when the setting "SiteBaseUrl" is empty; SiteBaseUrl() adds the closing "/" if it is
// missing.
const char* const kDefaultSite = "https://www.morva-reading.example/";

// One clickable area of the links picture, in the picture's own pixel coordinates. The path is
// appended to SiteBaseUrl(), so an empty path opens the site's root.
struct LinkPlace {
  const char* name;
  int left, top, width, height;
  const char* path;
};
// The entries drawn in the links picture and the page each opens.
const LinkPlace kLinks[] = {
    {"homeLinkButton", 113, 37, 144, 36, ""},           {"teachersLinkButton", 113, 83, 144, 43, "dsjs/"},
    {"speedReadingLinkButton", 113, 134, 144, 41, "kecheng/kuaisuyuedu/"}, {"memoryLinkButton", 113, 187, 145, 38, "kecheng/jiyili/"},
    {"feedbackLinkButton", 113, 233, 144, 43, "xueyuanfankui/"}, {"companyLinkButton", 449, 37, 143, 36, "qiyejianjie/"},
    {"mindMapLinkButton", 449, 83, 143, 43, "kecheng/siweidaotu/"}, {"writingLinkButton", 449, 134, 143, 41, "kecheng/xiezuo/"},
    {"softwareLinkButton", 449, 187, 143, 38, "ruanjian/"},  {"enrolmentLinkButton", 449, 233, 143, 43, "baoming/"},
    {"contactLinkButton", 449, 283, 143, 43, "contact/"},  {"moreLinkButton", 227, 345, 254, 22, ""},
};

// The bounds take the label's own Width() and Height() after the caption is set, so the position
// is fixed but the size is whatever the label has for that caption.
TLabel* FormLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
  auto* l = new TLabel(parent, name);
  l->SetFont(PixelFont("微软雅黑", 15, clWindowText));
  l->SetCaption(caption);
  l->SetBounds(left, top, l->Width(), l->Height());
  return l;
}

// Every sheet picture is requested at 758 x 405, the size the sheets are laid out for, so the link
// areas in kLinks line up with it.
TPicture SheetPictureOf(const char* picture) { return WindowPicture(QLatin1String(picture), QSize(758, 405)); }

// Fills the sheet (alClient); `stretch` decides whether the picture is scaled to the sheet or
// drawn at its own size.
TImage* SheetPicture(TTabSheet* sheet, const char* name, const char* picture, bool stretch) {
  auto* img = new TImage(sheet, QLatin1String(name));
  img->Stretch = stretch;
  img->SetPicture(SheetPictureOf(picture));
  img->SetAlign(TAlign::alClient);
  return img;
}

// The picture with a text written into a box of it (shortened with "…" when it does not fit),
// underlined in the pictures' light blue when asked; written when the picture is first drawn.
TPicture WriteInto(const TPicture& picture, const QRect& box, const QString& text, int pixels, QFont::Weight weight,
                   int align, bool underline = false) {
  // Captures everything by value, because the painting may run after the caller's arguments are
  // gone.
  return TPicture::Deferred([picture, box, text, pixels, weight, align, underline] {
    QImage written = picture;
    QPainter p(&written);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = MakeFont(QStringLiteral("微软雅黑"), 10);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    p.setFont(font);
    p.setPen(QColor(40, 52, 70));
    const QFontMetrics metrics(font);
    // Elides to the box width, so a long address ends in "…" instead of spilling past the box.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width());
    QRect drawn;
    // `drawn` receives the rectangle the text really covers. The underline uses it, so the line
    // spans only the shown text, not the whole box.
    p.drawText(box, align | Qt::AlignVCenter, shown, &drawn);
    if (underline) {
      p.setPen(QPen(QColor(88, 166, 245), 1));
      // The half-pixel offset puts the 1-pixel antialiased line on a pixel centre, so it stays one
      // crisp pixel instead of two faint ones.
      p.drawLine(QPointF(drawn.left(), box.bottom() + 0.5), QPointF(drawn.right(), box.bottom() + 0.5));
    }
    p.end();
    return written;
  });
}
}  // namespace

// Reads the setting on each call, so a changed setting reaches new links without rebuilding the
// page.
QString SiteBaseUrl() {
  QString url = ReadSetting(QStringLiteral("SiteBaseUrl"));
  if (url.isEmpty()) url = QString::fromLatin1(kDefaultSite);
  if (!url.endsWith('/')) url += '/';
  return url;
}

QString SiteAddressText() {
  QString address = SiteBaseUrl();
  address.remove(QRegularExpression(QStringLiteral("^[a-zA-Z]+://")));
  while (address.endsWith('/')) address.chop(1);
  return address;
}

// All sub-pages are built here at once; the pictures get the site address as it reads at
// construction.
StudentCentrePage::StudentCentrePage(TTabSheet* sheet) : TPanel(sheet, QStringLiteral("studentCentrePanel")) {
  SetColor(RGB(247, 247, 247));
  SetAlign(TAlign::alClient);

  subPageBar_ = new TToolBar(this, "subPageBar");
  subPageBar_->Vertical = true;
  subPageBar_->ButtonWidth = 106;
  subPageBar_->ButtonHeight = 100;
  subPageBar_->SetColor(TColor(0xD77800));
  subPageBar_->SetBounds(0, 0, 106, 405);
  subPageBar_->SetAlign(TAlign::alLeft);
  // The table is walked twice: first for the bar buttons, then for the sheets. The member pointer
  // makes both loops fill the same SubPage.
  const struct {
    SubPage StudentCentrePage::*page;
    const char* buttonName;
    const char* buttonPicture;
    const char* buttonCaption;
    const char* sheetName;
    const char* sheetCaption;
  } subPageTable[] = {{&StudentCentrePage::linksPage_, "linksButton", "student_centre_links", "    了解澄朗   ", "linksSheet", "链接"},
                      {&StudentCentrePage::contactPage_, "contactButton", "student_centre_contact", "联系方式", "contactSheet", "联系方式"},
                      {&StudentCentrePage::orderPage_, "orderButton", "student_centre_order", "购买软件", "orderSheet", "购买软件"}};
  for (const auto& entry : subPageTable) {
    const QString name = QLatin1String(entry.buttonName);
    // The button is stored in the SubPage here because the second loop reads page.button to attach
    // its click.
    TToolButton* b = (this->*entry.page).button = subPageBar_->AddButton(name, QString::fromUtf8(entry.buttonCaption));
    b->SetFont(PixelFont("微软雅黑", 16, clWhite));
    b->Picture = LoadPicture(QStringLiteral(":/pic/%1.png").arg(QLatin1String(entry.buttonPicture)));
    b->HotPicture = LoadPicture(QStringLiteral(":/pic/%1.hot.png").arg(QLatin1String(entry.buttonPicture)));
    // Hovering a bar button stops any media player before the button sound, so the two never play
    // over each other.
    b->OnMouseEnter = [] {
      StopMediaPlayer();
      PlayButtonSound();
    };
  }

  // Sheets are added in table order, then the payment sheet last.
  subPages_ = new TPageControl(this, "subPages");
  subPages_->SetAlign(TAlign::alClient);
  for (const auto& entry : subPageTable) {
    SubPage& page = this->*entry.page;
    page.sheet = new TTabSheet(subPages_, QLatin1String(entry.sheetName), QString::fromUtf8(entry.sheetCaption));
    // The sheet pointer is captured by value; the click only switches the page control's active
    // sheet.
    page.button->OnClick = [this, sheet = page.sheet] { subPages_->SetActivePage(sheet); };
  }
  // No table entry and no button: it is reached only through ShowOrderAnswer after an accepted
  // order.
  paymentSheet_ = new TTabSheet(subPages_, "paymentSheet", QStringLiteral("购买"));

  // The site's address in the pictures is the one the links open: written in when the page is made.
  linksPicture_ = SheetPicture(linksPage_.sheet, "linksPicture", "student_centre_links_sheet", false);
  // The bottom line is centred on its link button (227, 345; 254 x 22) and may reach beyond it.
  linksPicture_->SetPicture(WriteInto(SheetPictureOf("student_centre_links_sheet"), QRect(127, 345, 454, 22),
                             QStringLiteral("了解更多请访问：") + SiteAddressText(), 13, QFont::Normal, Qt::AlignHCenter,
                             true));
  // Each area becomes a flat, unlabelled speed button placed over the picture, so the picture
  // itself shows what is clicked.
  for (const LinkPlace& link : kLinks) {
    auto* b = new TSpeedButton(linksPage_.sheet, QLatin1String(link.name));
    b->Flat = true;
    b->SetBounds(link.left, link.top, link.width, link.height);
    const QString path = QLatin1String(link.path);
    // `path` is copied into the lambda, because the loop's QString goes out of scope.
    b->OnClick = [this, path] { OpenLink(path); };
  }

  contactPicture_ = SheetPicture(contactPage_.sheet, "contactPicture", "student_centre_contact_sheet", false);
  // The contact picture gets the bare address (no scheme, no trailing "/") at 134,256 in a 330 x
  // 30 box, left-aligned and not underlined.
  contactPicture_->SetPicture(WriteInto(SheetPictureOf("student_centre_contact_sheet"), QRect(134, 256, 330, 30), SiteAddressText(), 16, QFont::Medium, Qt::AlignLeft));
  siteLink_ = new TLabel(contactPage_.sheet, "siteLink");
  TFont linkFont = PixelFont("Tahoma", 15, clWhite);
  linkFont.Underline = true;
  siteLink_->SetFont(linkFont);
  siteLink_->SetCaption(QStringLiteral("网址：") + SiteBaseUrl());
  siteLink_->SetBounds(40, 360, siteLink_->Width(), siteLink_->Height());
  // An empty path opens the site's root.
  siteLink_->OnClick = [this] { OpenLink({}); };
  // Created with its font, caption and click, but kept hidden.
  siteLink_->SetVisible(false);

  orderPage_.sheet->SetColor(RGB(250, 250, 250));
  orderTitle_ = new TLabel(orderPage_.sheet, "orderTitle");
  orderTitle_->SetFont(PixelFont("微软雅黑", 22, TColor(0x8C5428), true));
  orderTitle_->SetCaption(QStringLiteral("软件购买"));
  orderTitle_->SetBounds(60, 28, orderTitle_->Width(), orderTitle_->Height());
  // The price is fixed text in the label; the quantity box below sends only a count.
  priceLabel_ = FormLabel(orderPage_.sheet, "priceLabel", QStringLiteral("林墨川快速阅读训练系统，单套零售价：498元，免配送费。"), 60, 74);
  FormLabel(orderPage_.sheet, "quantityLabel", QStringLiteral("订购数量："), 60, 122);
  quantityBox_ = new TComboBox(orderPage_.sheet, "quantityBox");
  // Only these quantities can be picked; index 0 makes "1" the starting choice.
  quantityBox_->SetItems({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "20", "30", "40", "50", "100", "200"});
  quantityBox_->SetItemIndex(0);
  quantityBox_->SetFont(PixelFont("微软雅黑", 14, clWindowText));
  quantityBox_->SetBounds(140, 118, 90, 28);
  FormLabel(orderPage_.sheet, "nameLabel", QStringLiteral("姓名："), 60, 166);
  nameBox_ = new TEdit(orderPage_.sheet, "nameBox");
  // The length limits (10, 11 and 100 characters) bound what reaches CheckOrderForm and the order
  // URL.
  nameBox_->SetMaxLength(10);
  nameBox_->SetBounds(140, 162, 220, 28);
  FormLabel(orderPage_.sheet, "telephoneLabel", QStringLiteral("电话："), 60, 210);
  telephoneBox_ = new TEdit(orderPage_.sheet, "telephoneBox");
  telephoneBox_->SetMaxLength(11);
  // Digits only, together with the limit of 11, restricts the telephone box to a number of at most
  // 11 digits.
  telephoneBox_->SetDigitsOnly(true);
  telephoneBox_->SetBounds(140, 206, 220, 28);
  FormLabel(orderPage_.sheet, "addressLabel", QStringLiteral("地址："), 60, 254);
  addressBox_ = new TEdit(orderPage_.sheet, "addressBox");
  addressBox_->SetMaxLength(100);
  addressBox_->SetBounds(140, 250, 520, 28);
  for (TEdit* e : {nameBox_, telephoneBox_, addressBox_}) e->SetFont(PixelFont("微软雅黑", 14, clWindowText));
  submitButton_ = new TButton(orderPage_.sheet, "submitButton");
  submitButton_->SetCaption(QStringLiteral("点此提交信息后付款"));
  submitButton_->SetHint(QStringLiteral("提交信息后付款"));
  submitButton_->SetShowHint(true);
  submitButton_->SetFont(PixelFont("微软雅黑", 16, clWindowText, true));
  submitButton_->SetBounds(140, 304, 220, 38);
  // Hidden until an order is on its way; SubmitOrder shows it and the reply callback hides it.
  sendingLabel_ = FormLabel(orderPage_.sheet, "sendingLabel", QStringLiteral("正在提交，请稍候…"), 376, 312);
  sendingLabel_->SetVisible(false);

  paymentPicture_ = SheetPicture(paymentSheet_, "paymentPicture", "student_centre_payment_sheet", true);

  submitButton_->OnClick = [this] { SubmitOrder(); };
  // The centre opens on the links sheet, as ShowLinksPage() does later.
  subPages_->SetActivePage(linksPage_.sheet);
}

void StudentCentrePage::ShowLinksPage() { subPages_->SetActivePage(linksPage_.sheet); }

void StudentCentrePage::OpenLink(const QString& path) { OpenUrl(SiteBaseUrl() + path); }

// CheckOrderForm returns the refusal text, or an empty string when the form may be sent.
void StudentCentrePage::SubmitOrder() {
  const QString refused = CheckOrderForm(nameBox_->Text(), telephoneBox_->Text(), addressBox_->Text());
  if (!refused.isEmpty()) {
    MessageBox(refused, "温馨提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The window goes on answering the learner while the service takes its time.
  submitButton_->SetEnabled(false);
  sendingLabel_->SetVisible(true);
  // The box texts are read when the order is sent, so edits made while it is pending do not change
  // it.
  SendOrderInBackground(this,
                        OrderFormUrl(ServerBaseUrl(), nameBox_->Text(), telephoneBox_->Text(), addressBox_->Text(), quantityBox_->Text()),
                        [this](const HttpResult& reply) {
                          // The button and label are restored before the answer is shown, so they
                          // come back even when the application is ending.
                          submitButton_->SetEnabled(true);
                          sendingLabel_->SetVisible(false);
                          // No message box is opened while the application is terminating.
                          if (!Application->Terminated()) ShowOrderAnswer(reply);
                        });
}

// A reply that is not ok always gets the network message, whatever its body holds.
void StudentCentrePage::ShowOrderAnswer(const HttpResult& reply) {
  if (!reply.ok) {
    MessageBox("网络连接不稳定，请在网络正常后重试!", "提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  switch (ClassifyOrderReply(reply.body)) {
    case OrderReply::Failed:
      MessageBox("提交失败，请检查输入是否正确!", "提示", MB_OK | MB_ICONINFORMATION);
      break;
    case OrderReply::Accepted:
      MessageBox("提交信息已成功，请按提示进行下一步操作!", "提示", MB_OK | MB_ICONINFORMATION);
      subPages_->SetActivePage(paymentSheet_);
      break;
    // A body that is neither accepted nor failed gets no message, and the order page stays shown.
    case OrderReply::Unknown:
      break;
  }
}

}  // namespace morva
