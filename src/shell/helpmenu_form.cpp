/*
 * Builds the help menu and the fixed page of keys behind its single item. Triggering the item
 * passes the text of keyspage to the shared message dialog, so the page is put together anew at
 * each opening.
 */
#include "shell/helpmenu_form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/dialogs.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"

QString keyspage()
{
    return trq(
        "단축키\n"
        "\n"
        "어느 창에서나\n"
        "  Tab / Shift+Tab: 다음 / 앞 컨트롤\n"
        "  화살표 키: 목록과 선택 상자에서 고르기\n"
        "  Space: 포커스가 있는 버튼 누르기, 목록에서 포커스가 있는 줄 고르기\n"
        "  Enter: 포커스가 있는 버튼 누르기\n"
        "  Esc: 창 닫기 (취소)\n"
        "  Alt+밑줄 글자: 메뉴 열기 (Alt+F 파일, Alt+G 게임, Alt+H 도움말)\n"
        "  F1: 이 단축키 목록\n"
        "\n"
        "타이틀 창\n"
        "  Ctrl+N: 새 게임\n"
        "  Ctrl+X: 끝내기\n"
        "\n"
        "지도 창\n"
        "  화살표 키: 도시를 차례로 고르기 (Home 첫 도시, End 마지막 도시)\n"
        "  Enter 또는 Space: 고른 도시의 파티 명령 창 열기\n"
        "  F6: 지도 창과 명령 창 사이를 오가기\n"
        "  Ctrl+E: 완료 (턴 끝내기)\n"
        "  Ctrl+J: 기록\n"
        "  Ctrl+S: 저장\n"
        "  Ctrl+X: 지도 창 닫기\n"
        "\n"
        "이야기 창\n"
        "  Enter, Space 또는 Esc: 다음으로 넘기기\n");
}

// The bar must already have a parent widget, because F1 is registered there. The menu belongs to
// the bar and the item to the menu, so the caller deletes neither.
QAction* addhelpmenu(QMenuBar* bar, QAction*& keys)
{
    QMenu* help = bar->addMenu(trq("도움말(&H)"));
    help->menuAction()->setObjectName("Help1");
    keys = help->addAction(trq("단축키"), QKeySequence(Qt::Key_F1), help,
        [] { dialogs().message(fromQ(keyspage())); });
    keys->setObjectName("Keys1");
    // F1 also while the menu is closed.
    bar->parentWidget()->addAction(keys);
    return help->menuAction();
}
