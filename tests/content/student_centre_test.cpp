// The student centre: the full-width table, the order form's checks, fields and encoding as the web
// double receives them, the replies, the links opened in the browser, and each sub-page rendered.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

#include "content/order_form.h"
#include "content/student_centre_page.h"
#include "platform/browser.h"
#include "platform/http_client.h"
#include "shell/globals.h"
#include "shell/main_window.h"
#include "services/settings.h"
#include "services/web.h"
#include "tests/support/harness.h"
#include "support/web_double.h"

namespace morva::test {
namespace {

// Each case converts a whole string. The table shows that CJK text, tab, newline and the empty
// string pass through unchanged, while ASCII space becomes an ideographic space. The loop then
// checks every printable ASCII character from 0x21 to 0x7E one at a time, so the five exceptions
// are covered as well.
TEST(FullWidthTable, PrintableAsciiAndTheFiveExceptions) {
  const struct {
    const char16_t* text;
    const char16_t* full;
  } cases[] = {
      {u"abc", u"ａｂｃ"},          {u"$5", u"￥５"},        {u"a_b c", u"ａ—ｂ　ｃ"},
      {u"阅读训练", u"阅读训练"},   {u"^*`", u"…×·"},       {u"~!09AZ", u"～！０９ＡＺ"},
      {u"北京路 12号", u"北京路　１２号"}, {u"", u""},      {u"\t\n", u"\t\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToFullWidth(QString::fromUtf16(c.text)), QString::fromUtf16(c.full)) << QString::fromUtf16(c.text).toStdString();
  }
  for (char16_t ch = 0x21; ch < 0x7F; ++ch) {
    const QString full = ToFullWidth(QString(QChar(ch)));
    ASSERT_EQ(full.size(), 1);
    // Each one must map to exactly one character outside ASCII; the offending input is printed
    // with any failure.
    EXPECT_GT(full[0].unicode(), 0x7F) << char(ch);
  }
}

// The rows pin the order and the limits of the checks. A two-character name passes and one
// character is refused, and two spaces count as a name. With every field empty, the name message
// comes first. A ten-digit phone is refused, and it outranks a short address. A five-character
// address is refused, while the six-character one passes.
TEST(OrderFormChecks, BoundariesInOrder) {
  const QString name = "林一", phone = "13800138000", address = "北京市海淀区";
  const struct {
    QString name, phone, address;
    const char* message;
  } cases[] = {
      {name, phone, address, ""},
      {"林", phone, address, "姓名为空或者不完整，请检查！"},
      {"  ", phone, address, ""},
      {"", "", "", "姓名为空或者不完整，请检查！"},
      {name, "1380013800", address, "电话号码不正确请认真检查，如果填写错误！有可能收不到包裹！"},
      {name, "1380013800", "北京", "电话号码不正确请认真检查，如果填写错误！有可能收不到包裹！"},
      {name, phone, "北京市海淀", "地址太短，请认真检查，如果填写错误！有可能收不到包裹！"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckOrderForm(c.name, c.phone, c.address), QString::fromUtf8(c.message))
        << c.name.toStdString() << "/" << c.phone.toStdString() << "/" << c.address.toStdString();
  }
}

// The fields are padded to an even length. "Li 林" has four characters, so it stays as it is.
// "A&B=1 路" has seven, so one ideographic space is appended after the full-width conversion. Each
// value is then percent-encoded, which keeps '&' and '=' from splitting the query.
TEST(OrderFormUrlTable, EvenFullWidthFieldsAndEveryValueEncoded) {
  const QString url = OrderFormUrl("http://h/", "Li 林", "13800138000", "A&B=1 路", "20");
  EXPECT_EQ(url,
            "http://h/get_saoma.asp?names=" + QString::fromLatin1(QUrl::toPercentEncoding(u"Ｌｉ　林"_qs)) +
                "&mobile=13800138000&addr=" + QString::fromLatin1(QUrl::toPercentEncoding(u"Ａ＆Ｂ＝１　路　"_qs)) +
                "&cct=20");
  // Percent-encoding must leave only ASCII in the whole URL.
  for (const QChar c : url) EXPECT_LT(c.unicode(), 0x80);
}

// An "error" anywhere in the reply fails the order, even beside "isok". Text holding neither word,
// including an empty reply, is Unknown.
TEST(OrderReplyTable, ErrorWinsOverIsok) {
  EXPECT_EQ(ClassifyOrderReply("isok"), OrderReply::Accepted);
  EXPECT_EQ(ClassifyOrderReply("error"), OrderReply::Failed);
  EXPECT_EQ(ClassifyOrderReply("isok error"), OrderReply::Failed);
  EXPECT_EQ(ClassifyOrderReply("<html>welcome</html>"), OrderReply::Unknown);
  EXPECT_EQ(ClassifyOrderReply(""), OrderReply::Unknown);
}

class StudentCentre : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // Orders go to the web double instead of a real server.
    WriteSetting("ServerBaseUrl", web.BaseUrl());
    // Links are recorded in `opened` instead of reaching a browser.
    SetUrlOpener([this](const QString& url) { opened << url; });
    pages = new TPageControl(nullptr, "pages");
    // These bounds fix the size the rendering test expects from its pictures.
    pages->SetBounds(0, 0, 864, 405);
    sheet = new TTabSheet(pages, "studentCentreSheet");
    pages->SetActivePage(sheet);
    page = new StudentCentrePage(sheet);
    pages->show();
  }
  void TearDown() override {
    // The opener's lambda captures this fixture, so it is cleared before the fixture is destroyed.
    SetUrlOpener({});
    delete pages;
    ProgramTest::TearDown();
  }
  // The form fields are set directly; `quantityIndex` picks a row of the quantity box, not a
  // quantity.
  void Fill(const QString& name, const QString& phone, const QString& address, int quantityIndex = 0) {
    Find<TEdit>(page, "nameBox")->SetText(name);
    Find<TEdit>(page, "telephoneBox")->SetText(phone);
    Find<TEdit>(page, "addressBox")->SetText(address);
    Find<TComboBox>(page, "quantityBox")->SetItemIndex(quantityIndex);
  }
  WebDouble web;
  QStringList opened;
  TPageControl* pages = nullptr;
  TTabSheet* sheet = nullptr;
  StudentCentrePage* page = nullptr;
};

TEST_F(StudentCentre, TheOrderArrivesWithTheChosenQuantityAndShowsThePayment) {
  web.Reply("/get_saoma.asp", "isok");
  Click(Find<TToolButton>(page, "orderButton"));
  // Quantity row 10 is sent as cct=20. The address has seven characters, so it gets one padding
  // space.
  Fill("Li 林", "13800138000", "北京市 5号院", 10);
  Click(Find<TButton>(page, "submitButton"));
  // The submit button is disabled while the request is out; its return to enabled marks the reply
  // as handled.
  ASSERT_TRUE(RunUntil([&] { return Find<TButton>(page, "submitButton")->Enabled(); }));
  const auto requests = web.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Query("names"), u"Ｌｉ　林"_qs);
  EXPECT_EQ(requests[0].Query("mobile"), "13800138000");
  EXPECT_EQ(requests[0].Query("addr"), u"北京市　５号院　"_qs) << "an odd length gets one ideographic space";
  EXPECT_EQ(requests[0].Query("cct"), "20");
  EXPECT_TRUE(dialogs.Asked("提交信息已成功，请按提示进行下一步操作!"));
  EXPECT_EQ(Find<TPageControl>(page, "subPages")->ActivePage(), Find<TTabSheet>(page, "paymentSheet"));
  EXPECT_EQ(Find<TEdit>(page, "nameBox")->Text(), "Li 林") << "the form keeps what was typed";
}

TEST_F(StudentCentre, RefusedFieldsSendNothingAndFailuresSayWhy) {
  Click(Find<TToolButton>(page, "orderButton"));
  Fill("林", "13800138000", "北京市海淀区");
  Click(Find<TButton>(page, "submitButton"));
  EXPECT_TRUE(dialogs.Asked("姓名为空或者不完整，请检查！"));
  EXPECT_TRUE(web.Requests().empty());

  Fill("林一", "13800138000", "北京市海淀区");
  // This reply holds both "isok" and "error", so it is classed as a failure and the page stays on
  // the order sheet.
  web.Reply("/get_saoma.asp", "isok, but error");
  Click(Find<TButton>(page, "submitButton"));
  ASSERT_TRUE(RunUntil([&] { return Find<TButton>(page, "submitButton")->Enabled(); }));
  EXPECT_TRUE(dialogs.Asked("提交失败，请检查输入是否正确!"));
  EXPECT_EQ(Find<TPageControl>(page, "subPages")->ActivePage(), Find<TTabSheet>(page, "orderSheet"));

  // Nothing answers at this address, so the request fails at the network and the connection
  // message is shown.
  WriteSetting("ServerBaseUrl", "http://127.0.0.1:9/");
  Click(Find<TButton>(page, "submitButton"));
  ASSERT_TRUE(RunUntil([&] { return Find<TButton>(page, "submitButton")->Enabled(); }));
  EXPECT_TRUE(dialogs.Asked("网络连接不稳定，请在网络正常后重试!"));
  EXPECT_EQ(Find<TPageControl>(page, "subPages")->ActivePage(), Find<TTabSheet>(page, "orderSheet"));
}

// The order form in the main window, with a service that takes the order and never answers.
class OrderInTheMainWindow : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    UseFreshDatabase();
    // Every order request hangs without an answer.
    web->Hang("/get_saoma.asp");
    WriteSetting("ServerBaseUrl", web->BaseUrl());
    TheMainWindow = new MainWindow();
    TheMainWindow->Show();
    // The page is reached through the main window's sheet, because the window builds it itself.
    centre = Find<TTabSheet>(TheMainWindow, "studentCentrePage")->findChild<StudentCentrePage*>();
    ASSERT_NE(centre, nullptr);
  }
  void TearDown() override {
    delete TheMainWindow;
    TheMainWindow = nullptr;
    ProgramTest::TearDown();
  }
  void Type(TEdit* box, const QString& text) {
    Click(box);
    TypeText(box, text);
  }
  // The double is held by pointer so the test can destroy it while a request is still hanging.
  std::unique_ptr<WebDouble> web = std::make_unique<WebDouble>();
  StudentCentrePage* centre = nullptr;
};

// The main window answers the learner at once (the request's time-out is 20 s), the page says that
// it sends and its button waits for the answer; when the service goes away the learner hears why.
TEST_F(OrderInTheMainWindow, AServiceThatNeverAnswersHoldsNothingUp) {
  Click(Find<TToolButton>(TheMainWindow, "studentCentreButton"));
  Click(Find<TToolButton>(centre, "orderButton"));
  Type(Find<TEdit>(centre, "nameBox"), "林一");
  Type(Find<TEdit>(centre, "telephoneBox"), "13800138000");
  Type(Find<TEdit>(centre, "addressBox"), "北京市海淀区");
  QElapsedTimer sinceSubmit;
  sinceSubmit.start();
  Click(Find<TButton>(centre, "submitButton"));
  // A tab click and then typing happen while the order is still out. This shows the event loop is
  // not blocked.
  Click(Find<TToolButton>(centre, "contactButton"));
  EXPECT_EQ(Find<TPageControl>(centre, "subPages")->ActivePage(), Find<TTabSheet>(centre, "contactSheet")) << "a click while the order goes out";
  Click(Find<TToolButton>(centre, "orderButton"));
  Type(Find<TEdit>(centre, "addressBox"), "1号");
  EXPECT_EQ(Find<TEdit>(centre, "addressBox")->Text(), "北京市海淀区1号") << "keys while the order goes out";
  // The request's time-out is 20 s, so staying under 2 s means the click did not wait on the
  // request.
  EXPECT_LT(sinceSubmit.elapsed(), 2000) << "the window did not wait for the service";
  EXPECT_TRUE(Find<TLabel>(centre, "sendingLabel")->Visible());
  EXPECT_EQ(Find<TLabel>(centre, "sendingLabel")->Caption(), "正在提交，请稍候…");
  EXPECT_FALSE(Find<TButton>(centre, "submitButton")->Enabled());
  EXPECT_TRUE(dialogs.asked.empty());
  RenderToPng(TheMainWindow, "student-centre-order-sending.png");
  ASSERT_EQ(web->Requests().size(), 1u);
  // The address typed later is absent from the request, so the request carries the fields as they
  // were at submit time.
  EXPECT_EQ(web->Requests()[0].Query("addr"), u"北京市海淀区"_qs) << "the order as it was sent";

  // Destroying the double drops the hanging connection; the page must then report a network
  // failure and re-enable submit.
  web.reset();  // the service goes away
  ASSERT_TRUE(RunUntil([&] { return !Find<TLabel>(centre, "sendingLabel")->Visible(); }));
  EXPECT_TRUE(dialogs.Asked("网络连接不稳定，请在网络正常后重试!"));
  EXPECT_FALSE(Find<TLabel>(centre, "sendingLabel")->Visible());
  EXPECT_TRUE(Find<TButton>(centre, "submitButton")->Enabled());
  EXPECT_EQ(Find<TPageControl>(centre, "subPages")->ActivePage(), Find<TTabSheet>(centre, "orderSheet"));
}

TEST_F(StudentCentre, TheTelephoneBoxTakesElevenDigitsOnly) {
  Find<TEdit>(page, "telephoneBox")->setFocus();
  Find<TEdit>(page, "telephoneBox")->SetText("");
  auto* edit = Find<TEdit>(page, "telephoneBox")->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  // The dashes, the space and the digits beyond eleven are dropped, leaving 13800138000.
  for (const QChar c : QStringLiteral("138-0013-8000 99")) edit->insert(QString(c));  // typed key by key
  EXPECT_EQ(Find<TEdit>(page, "telephoneBox")->Text(), "13800138000");
}

TEST_F(StudentCentre, EachLinkOpensItsPageOfTheSite) {
  WriteSetting("SiteBaseUrl", "https://site.test/");
  // Only the sheet's direct link buttons are clicked, in child order; twelve are expected. The
  // first and the last both open the site root.
  const auto links = Find<TTabSheet>(page, "linksSheet")->findChildren<TSpeedButton*>(Qt::FindDirectChildrenOnly);
  for (TSpeedButton* button : links) Click(button);
  ASSERT_EQ(opened.size(), 12);
  EXPECT_EQ(opened[0], "https://site.test/");
  EXPECT_EQ(opened[1], "https://site.test/dsjs/");
  EXPECT_TRUE(opened.contains("https://site.test/xueyuanfankui/"));
  EXPECT_TRUE(opened.contains("https://site.test/qiyejianjie/"));
  EXPECT_TRUE(opened.contains("https://site.test/baoming/"));
  EXPECT_TRUE(opened.contains("https://site.test/contact/"));
  EXPECT_EQ(opened.last(), "https://site.test/");
}

TEST_F(StudentCentre, ThePicturesShowTheAddressTheLinksOpen) {
  // Pixels of a picture that differ from another's, inside and outside a box.
  auto differing = [](const QImage& a, const QImage& b, const QRect& box) {
    std::pair<int, int> inOut{0, 0};
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) {
        if (a.pixel(x, y) != b.pixel(x, y)) ++(box.contains(x, y) ? inOut.first : inOut.second);
      }
    }
    return inOut;
  };
  // The defaults are captured before the site setting changes; the second page is built after the
  // change to show its effect.
  const QImage defaultLinks = Find<TImage>(page, "linksPicture")->Picture(), defaultContact = Find<TImage>(page, "contactPicture")->Picture();
  WriteSetting("SiteBaseUrl", "https://lianxi.example.org/");
  auto& other = *new StudentCentrePage(sheet);  // the sheet's, like the first
  page->SetVisible(false);  // the new page takes the first one's place
  other.SetVisible(true);
  // The new page is clicked, so the link comes from the setting read when that page was built.
  Click(Find<TSpeedButton>(&other, "moreLinkButton"));  // the bottom line of the links picture
  EXPECT_EQ(opened.value(0), "https://lianxi.example.org/");
  EXPECT_EQ(SiteAddressText(), "lianxi.example.org");
  // These boxes are in picture pixels. The address may change only inside them, and every pixel
  // outside must stay the same.
  const QRect bottomLine(127, 345, 454, 23), contactRow(134, 256, 330, 30);
  const auto links = differing(defaultLinks, Find<TImage>(&other, "linksPicture")->Picture(), bottomLine);
  EXPECT_GT(links.first, 0) << "the links picture follows the setting";
  EXPECT_EQ(links.second, 0);
  const auto contact = differing(defaultContact, Find<TImage>(&other, "contactPicture")->Picture(), contactRow);
  EXPECT_GT(contact.first, 0) << "the contact picture follows the setting";
  EXPECT_EQ(contact.second, 0);
}

TEST_F(StudentCentre, RendersEachSubPage) {
  pages->show();
  Click(Find<TToolButton>(page, "linksButton"));
  RenderToPng(pages, "student-centre-links.png");
  Click(Find<TToolButton>(page, "contactButton"));
  EXPECT_EQ(Find<TPageControl>(page, "subPages")->ActivePage(), Find<TTabSheet>(page, "contactSheet"));
  RenderToPng(pages, "student-centre-contact.png");
  Click(Find<TToolButton>(page, "orderButton"));
  Fill("林一", "13800138000", "北京市海淀区中关村大街1号", 2);
  RenderToPng(pages, "student-centre-order.png");
  // The payment sheet is activated directly, so no order is needed to render it.
  Find<TPageControl>(page, "subPages")->SetActivePage(Find<TTabSheet>(page, "paymentSheet"));
  const QImage payment = RenderToPng(pages, "student-centre-payment.png");
  // The picture has the pages' size of 864 by 405.
  EXPECT_EQ(payment.size(), QSize(864, 405));
}

}  // namespace
}  // namespace morva::test
