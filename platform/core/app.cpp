// CWinApp: the application object, its name, the process's life under the
// layer, message boxes and the report of an exception that left a handler.
#include "platform/core/app.h"

#include <string>

#include "platform/core/codepage.h"
#include "platform/core/exceptions.h"
#include "platform/core/instance_counter.h"
#include "platform/port.h"
#include "platform/core/internal/process.h"
#include "platform/core/internal/window_handle.h"

namespace {

CWinApp* g_pApp = nullptr;

// The executable's file name without folder and extension, as narrow text:
// the file system's name is converted like any path, so a copy named in
// Chinese shows its own name.
CString ExecutableBaseName() {
    const std::string path = platform::ExecutablePath();
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    return CString(platform::Utf8ToNarrow(name));
}

constexpr UINT AFX_IDS_APP_TITLE = 57344;

CString DefaultAppName() {
    CString name;
    if (name.LoadString(AFX_IDS_APP_TITLE) && !name.IsEmpty()) return name;
    return ExecutableBaseName();
}

}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    if (lpszAppName != nullptr) {
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
    g_pApp = this;
}

CWinApp::~CWinApp() {
    if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
    platform::ThePort().RunMessageLoop();
    return ExitInstance();
}

int CWinApp::ExitInstance() { return 0; }

BOOL CWinApp::Enable3dControlsStatic() { return TRUE; }

LRESULT CWinApp::ProcessWndProcException(CException* e, UINT) { return ReportException(e); }

LRESULT CWinApp::ReportException(CException* e) {
    const CString text = platform::ExceptionText(*e);
    if (dynamic_cast<CMemoryException*>(e) != nullptr)
        AfxMessageBox(text, MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
    else
        AfxMessageBox(text, MB_ICONSTOP);
    return 0;
}

void AfxEnableControlContainer() {}

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd() { return g_pApp ? g_pApp->m_pMainWnd : nullptr; }

LPCTSTR AfxGetAppName() {
    if (g_pApp != nullptr) {
        if (g_pApp->m_pszAppName == nullptr) {
            // Chosen at first use, after the program's tables are registered.
            static CString chosen = DefaultAppName();
            g_pApp->m_pszAppName = chosen;
        }
        return g_pApp->m_pszAppName;
    }
    static CString fallback = DefaultAppName();
    return fallback;
}

namespace {

// The box's icon: the framework's default is the exclamation mark.
platform::BoxIcon BoxIconOf(UINT nType) {
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND:
        return platform::BoxIcon::Stop;
    case MB_ICONQUESTION:
        return platform::BoxIcon::Question;
    case MB_ICONASTERISK:
        return platform::BoxIcon::Information;
    default:
        return platform::BoxIcon::Exclamation;
    }
}

}  // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    const platform::BoxRequest box{platform::RecordOf(AfxGetMainWnd()),
                                   platform::NarrowToUtf8(lpszText ? lpszText : ""),
                                   platform::NarrowToUtf8(AfxGetAppName()),
                                   BoxIconOf(nType),
                                   (nType & MB_TYPEMASK) == MB_OKCANCEL
                                       ? platform::BoxButtons::OkCancel
                                       : platform::BoxButtons::Ok,
                                   (nType & MB_SYSTEMMODAL) != 0};
    return platform::ThePort().MessageBox(box) == platform::BoxAnswer::Cancel ? IDCANCEL : IDOK;
}

namespace platform {

int RunApplication(Port& port) {
    struct Installed {
        Port* previous;
        ~Installed() { InstallPort(previous); }
    } installed{InstallPort(&port)};
    // g_nInstanceCount becomes the word shared with this executable's other
    // processes before the program's start-up reads it.
    BindInstanceCounter();
    CWinApp* theApp = AfxGetApp();
    if (theApp == nullptr) return 1;
    AfxGetAppName();  // chosen now, as the framework's start-up does
    if (theApp->InitInstance()) return theApp->Run();
    return theApp->ExitInstance();
}

}  // namespace platform
