#include "content/student_centre_page.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include "content/order_form.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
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
const char* const kDefaultSite = "https://www.morva-reading.example/";

struct LinkPlace {
  const char* name;
  int left, top, width, height;
  const char* path;
};
// The entries drawn in the links picture and the page each opens.
const LinkPlace kLinks[] = {
    {"btn10", 113, 37, 144, 36, ""},           {"btn11", 113, 83, 144, 43, "dsjs/"},
    {"btn3", 113, 134, 144, 41, "kecheng/kuaisuyuedu/"}, {"btn12", 113, 187, 145, 38, "kecheng/jiyili/"},
    {"btn13", 113, 233, 144, 43, "xueyuanfankui/"}, {"btn4", 449, 37, 143, 36, "qiyejianjie/"},
    {"btn5", 449, 83, 143, 43, "kecheng/zhuanzhuli/"}, {"btn6", 449, 134, 143, 41, "kecheng/siweidaotu/"},
    {"btn7", 449, 187, 143, 38, "ruanjian/"},  {"btn15", 449, 233, 143, 43, "baoming/"},
    {"btn14", 449, 283, 143, 43, "contact/"},  {"btn9", 227, 345, 254, 22, ""},
};

TLabel* FormLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top) {
  auto* l = new TLabel(parent, name);
  l->SetFont(PixelFont("微软雅黑", 15, clWindowText));
  l->SetCaption(caption);
  l->SetBounds(left, top, l->Width(), l->Height());
  return l;
}

TPicture SheetPictureOf(const char* name) {
  return WindowPicture(QStringLiteral("TForm1.") + QLatin1String(name), QSize(758, 405));
}

TImage* SheetPicture(TTabSheet* sheet, const char* name, bool stretch) {
  auto* img = new TImage(sheet, QLatin1String(name));
  img->Stretch = stretch;
  img->SetPicture(SheetPictureOf(name));
  img->SetAlign(TAlign::alClient);
  return img;
}

// The picture with a text written into a box of it (shortened with "…" when it does not fit),
// underlined in the pictures' light blue when asked; written when the picture is first drawn.
TPicture WriteInto(const TPicture& picture, const QRect& box, const QString& text, int pixels, QFont::Weight weight,
                   int align, bool underline = false) {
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
    const QString shown = metrics.elidedText(text, Qt::ElideRight, box.width());
    QRect drawn;
    p.drawText(box, align | Qt::AlignVCenter, shown, &drawn);
    if (underline) {
      p.setPen(QPen(QColor(88, 166, 245), 1));
      p.drawLine(QPointF(drawn.left(), box.bottom() + 0.5), QPointF(drawn.right(), box.bottom() + 0.5));
    }
    p.end();
    return written;
  });
}
}  // namespace

QString SiteBaseUrl() {
  QString url = ReadRegString(QStringLiteral("SiteBaseUrl"));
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

StudentCentrePage::StudentCentrePage(TTabSheet* sheet) : TPanel(sheet, QStringLiteral("Panel20")) {
  SetColor(RGB(247, 247, 247));
  SetAlign(TAlign::alClient);

  ToolBar6 = new TToolBar(this, "ToolBar6");
  ToolBar6->Vertical = true;
  ToolBar6->ButtonWidth = 106;
  ToolBar6->ButtonHeight = 100;
  ToolBar6->SetColor(TColor(0xD77800));
  ToolBar6->SetBounds(0, 0, 106, 405);
  ToolBar6->SetAlign(TAlign::alLeft);
  const std::pair<const char*, const char*> buttons[] = {
      {"ToolButton31", "    了解澄朗   "}, {"ToolButton29", "联系方式"}, {"ToolButton32", "购买软件"}};
  for (const auto& [name, caption] : buttons) {
    TToolButton* b = ToolBar6->AddButton(QLatin1String(name), QString::fromUtf8(caption));
    b->SetFont(PixelFont("微软雅黑", 16, clWhite));
    b->Picture = LoadPicture(QStringLiteral(":/pic/TForm1.%1.png").arg(QLatin1String(name)));
    b->HotPicture = LoadPicture(QStringLiteral(":/pic/TForm1.%1.hot.png").arg(QLatin1String(name)));
    b->OnMouseEnter = [] {
      StopMediaPlayer();
      PlayButtonSound();
    };
  }
  ToolButton31 = ToolBar6->Buttons[0];
  ToolButton29 = ToolBar6->Buttons[1];
  ToolButton32 = ToolBar6->Buttons[2];

  PageControl3 = new TPageControl(this, "PageControl3");
  PageControl3->SetAlign(TAlign::alClient);
  TabSheet13 = new TTabSheet(PageControl3, "TabSheet13", QStringLiteral("链接"));
  TabSheet14 = new TTabSheet(PageControl3, "TabSheet14", QStringLiteral("联系方式"));
  TabSheet16 = new TTabSheet(PageControl3, "TabSheet16", QStringLiteral("购买软件"));
  bskntbsht11 = new TTabSheet(PageControl3, "bskntbsht11", QStringLiteral("购买"));

  // The site's address in the pictures is the one the links open: written in when the page is made.
  img4 = SheetPicture(TabSheet13, "img4", false);
  // The bottom line is centred on its link button (227, 345; 254 x 22) and may reach beyond it.
  img4->SetPicture(WriteInto(SheetPictureOf("img4"), QRect(127, 345, 454, 22),
                             QStringLiteral("了解更多请访问：") + SiteAddressText(), 13, QFont::Normal, Qt::AlignHCenter,
                             true));
  for (const LinkPlace& link : kLinks) {
    auto* b = new TSpeedButton(TabSheet13, QLatin1String(link.name));
    b->Flat = true;
    b->SetBounds(link.left, link.top, link.width, link.height);
    const QString path = QLatin1String(link.path);
    b->OnClick = [this, path] { OpenLink(path); };
    Links.emplace_back(b, path);
  }

  img2 = SheetPicture(TabSheet14, "img2", false);
  img2->SetPicture(WriteInto(SheetPictureOf("img2"), QRect(134, 256, 330, 30), SiteAddressText(), 16, QFont::Medium, Qt::AlignLeft));
  Label62 = new TLabel(TabSheet14, "Label62");
  TFont linkFont = PixelFont("Tahoma", 15, clWhite);
  linkFont.Underline = true;
  Label62->SetFont(linkFont);
  Label62->SetCaption(QStringLiteral("网址：") + SiteBaseUrl());
  Label62->SetBounds(40, 360, Label62->Width(), Label62->Height());
  Label62->OnClick = [this] { OpenLink({}); };
  Label62->SetVisible(false);

  TabSheet16->SetColor(RGB(250, 250, 250));
  lbl10 = new TLabel(TabSheet16, "lbl10");
  lbl10->SetFont(PixelFont("微软雅黑", 22, TColor(0x8C5428), true));
  lbl10->SetCaption(QStringLiteral("软件购买"));
  lbl10->SetBounds(60, 28, lbl10->Width(), lbl10->Height());
  lbl11 = FormLabel(TabSheet16, "lbl11", QStringLiteral("林墨川快速阅读训练系统，单套零售价：498元，免配送费。"), 60, 74);
  FormLabel(TabSheet16, "LabelQuantity", QStringLiteral("订购数量："), 60, 122);
  cbb2 = new TComboBox(TabSheet16, "cbb2");
  cbb2->SetItems({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "20", "30", "40", "50", "100", "200"});
  cbb2->SetItemIndex(0);
  cbb2->SetFont(PixelFont("微软雅黑", 14, clWindowText));
  cbb2->SetBounds(140, 118, 90, 28);
  FormLabel(TabSheet16, "LabelName", QStringLiteral("姓名："), 60, 166);
  edt1 = new TEdit(TabSheet16, "edt1");
  edt1->SetMaxLength(10);
  edt1->SetBounds(140, 162, 220, 28);
  FormLabel(TabSheet16, "LabelTelephone", QStringLiteral("电话："), 60, 210);
  Edit2 = new TEdit(TabSheet16, "Edit2");
  Edit2->SetMaxLength(11);
  Edit2->SetDigitsOnly(true);
  Edit2->SetBounds(140, 206, 220, 28);
  FormLabel(TabSheet16, "LabelAddress", QStringLiteral("地址："), 60, 254);
  edt2 = new TEdit(TabSheet16, "edt2");
  edt2->SetMaxLength(100);
  edt2->SetBounds(140, 250, 520, 28);
  for (TEdit* e : {edt1, Edit2, edt2}) e->SetFont(PixelFont("微软雅黑", 14, clWindowText));
  btn16 = new TButton(TabSheet16, "btn16");
  btn16->SetCaption(QStringLiteral("点此提交信息后付款"));
  btn16->SetHint(QStringLiteral("提交信息后付款"));
  btn16->SetShowHint(true);
  btn16->SetFont(PixelFont("微软雅黑", 16, clWindowText, true));
  btn16->SetBounds(140, 304, 220, 38);

  img5 = SheetPicture(bskntbsht11, "img5", true);

  ToolButton31->OnClick = [this] { ToolButton31Click(); };
  ToolButton29->OnClick = [this] { ToolButton29Click(); };
  ToolButton32->OnClick = [this] { ToolButton32Click(); };
  btn16->OnClick = [this] { btn16Click(); };
  PageControl3->SetActivePage(TabSheet13);
}

void StudentCentrePage::ToolButton31Click() { PageControl3->SetActivePage(TabSheet13); }
void StudentCentrePage::ToolButton29Click() { PageControl3->SetActivePage(TabSheet14); }
void StudentCentrePage::ToolButton32Click() { PageControl3->SetActivePage(TabSheet16); }

void StudentCentrePage::OpenLink(const QString& path) { OpenUrl(SiteBaseUrl() + path); }

void StudentCentrePage::btn16Click() {
  const QString refused = CheckOrderForm(edt1->Text(), Edit2->Text(), edt2->Text());
  if (!refused.isEmpty()) {
    MessageBox(refused, "温馨提示", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const HttpResult reply =
      MainHttpClient().Get(OrderFormUrl(ServerBaseUrl(), edt1->Text(), Edit2->Text(), edt2->Text(), cbb2->Text()));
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
      PageControl3->SetActivePage(bskntbsht11);
      break;
    case OrderReply::Unknown:
      break;
  }
}

}  // namespace morva
