<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>brontel::gui::AboutDialog</name>
    <message>
        <location filename="../../src/gui/AboutDialog.cpp" line="14"/>
        <source>关于Brontel</source>
        <translation>Brontel 정보</translation>
    </message>
    <message>
        <location filename="../../src/gui/AboutDialog.cpp" line="19"/>
        <source>确定</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>brontel::gui::ControlPanel</name>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="71"/>
        <source>状态:</source>
        <translation>상태:</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="73"/>
        <source>状态</source>
        <translation>상태</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="85"/>
        <source>控制:</source>
        <translation>제어:</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="95"/>
        <source>开始工作</source>
        <translation>작업 시작</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="96"/>
        <source>暂停工作</source>
        <translation>작업 일시 정지</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="97"/>
        <source>删除任务</source>
        <translation>작업 삭제</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="98"/>
        <source>清洗喷头</source>
        <translation>헤드 청소</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="99"/>
        <source>风扇开关</source>
        <translation>팬 켜기/끄기</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="100"/>
        <source>设置起点</source>
        <translation>시작점 설정</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="101"/>
        <source>回到起点</source>
        <translation>시작점으로 복귀</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="102"/>
        <source>回到原点</source>
        <translation>원점으로 복귀</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="103"/>
        <source>向上移动</source>
        <translation>위로 이동</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="104"/>
        <source>向左移动</source>
        <translation>왼쪽으로 이동</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="105"/>
        <source>向下移动</source>
        <translation>아래로 이동</translation>
    </message>
    <message>
        <location filename="../../src/gui/ControlPanel.cpp" line="106"/>
        <source>向右移动</source>
        <translation>오른쪽으로 이동</translation>
    </message>
</context>
<context>
    <name>brontel::gui::DrawingView</name>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="52"/>
        <source>全选</source>
        <translation>모두 선택</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="53"/>
        <source>旋转90度</source>
        <translation>90도 회전</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="54"/>
        <source>(X向)进纸方向手动分页</source>
        <translation>(X) 용지 이송 방향 수동 분할</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="55"/>
        <source>(Y向)纸宽方向手动分页</source>
        <translation>(Y) 용지 폭 방향 수동 분할</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="56"/>
        <source>图形平移至左下角</source>
        <translation>도형을 왼쪽 아래 모서리로 이동</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="57"/>
        <source>删除线条	DEL</source>
        <translation>선 삭제	DEL</translation>
    </message>
    <message>
        <location filename="../../src/gui/DrawingView.cpp" line="58"/>
        <source>图形镜像</source>
        <translation>도형 대칭 복사</translation>
    </message>
</context>
<context>
    <name>brontel::gui::JobListView</name>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="53"/>
        <source>设置状态</source>
        <translation>상태 설정</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="54"/>
        <source>自动</source>
        <translation>자동</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="55"/>
        <source>手动</source>
        <translation>수동</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="56"/>
        <source>已完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="57"/>
        <source>修改份数</source>
        <translation>복사본 수 변경</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="58"/>
        <source>修改起始位置</source>
        <translation>시작 위치 변경</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="59"/>
        <source>移至最前</source>
        <translation>맨 앞으로 이동</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="60"/>
        <source>合并到一个文件</source>
        <translation>하나의 작업으로 병합</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="61"/>
        <source>删除所选	 DEL</source>
        <translation>선택 항목 삭제	 DEL</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="62"/>
        <source>删除“已完成”</source>
        <translation>&quot;완료&quot; 작업 삭제</translation>
    </message>
    <message>
        <location filename="../../src/gui/JobListView.cpp" line="63"/>
        <source>删除所有</source>
        <translation>모두 삭제</translation>
    </message>
</context>
<context>
    <name>brontel::gui::MachineParamsDialog</name>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="52"/>
        <source>机器设置</source>
        <translation>기계 설정</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="55"/>
        <source>基本参数</source>
        <translation>기본 매개변수</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="59"/>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="97"/>
        <source>高级参数</source>
        <translation>고급 매개변수</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="63"/>
        <source>自动绘图</source>
        <translation>자동 플로팅</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="80"/>
        <source>数据目录1接收0.025mm单位的plt文件，数据目录2接收0.0254mm单位的plt文件；放入目录的文件加入列表后即从目录中删除。</source>
        <translation>데이터 디렉터리 1은 0.025mm 단위, 데이터 디렉터리 2는 0.0254mm 단위 plt 파일을 받으며, 넣은 파일은 작업 목록에 추가된 뒤 삭제됩니다.</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="98"/>
        <source>恢复默认</source>
        <translation>기본값 복원</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="99"/>
        <source>截图保存</source>
        <translation>스크린샷 저장</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="114"/>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsDialog.cpp" line="115"/>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="10"/>
        <source>X向1米实际输出(mm)</source>
        <translation>X 방향 1m 실제 출력(mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="11"/>
        <source>Y向1米实际输出(mm)</source>
        <translation>Y 방향 1m 실제 출력(mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="12"/>
        <source>2#喷头位置(100~250栅格)</source>
        <translation>2번 헤드 위치(100~250 픽셀)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="13"/>
        <source>来回校正(0~40栅格)</source>
        <translation>양방향 보정(0~40 픽셀)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="14"/>
        <source>1#2#喷头X向重合点数(0~10)</source>
        <translation>1/2번 헤드 X 방향 겹침(0~10 노즐)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="15"/>
        <source>自动分页宽度(纸宽)(mm)</source>
        <translation>자동 분할 폭(용지 폭)(mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="16"/>
        <source>机器实际长度(500~3500mm)</source>
        <translation>기계 실제 길이(500~3500mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="17"/>
        <source>线宽(1~20像素)</source>
        <translation>선 굵기(1~20 픽셀)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="18"/>
        <source>打印起点调整(mm)</source>
        <translation>인쇄 시작점 조정(mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="19"/>
        <source>图形之间走纸向间距(0~250mm)</source>
        <translation>도형 간 급지 방향 간격(0~250mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="20"/>
        <source>X(走纸)轴每mm脉冲数(脉冲/mm):</source>
        <translation>X(급지)축 mm당 펄스 수(펄스/mm):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="21"/>
        <source>Y轴(小车轴)每mm像素值(栅格/mm):</source>
        <translation>Y(캐리지)축 mm당 픽셀 수(픽셀/mm):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="22"/>
        <source>喷头左右两列距离(20~40栅格):</source>
        <translation>노즐 좌우 열 간격(20~40 픽셀):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="23"/>
        <source>喷墨空走距离(40~200)(mm):</source>
        <translation>분사 없는 이동 거리(40~200)(mm):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="24"/>
        <source>喷墨间隔脉冲数(4~20)(脉冲):</source>
        <translation>분사 간격 펄스 수(4~20)(펄스):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="25"/>
        <source>小车起始速度(100~200)</source>
        <translation>캐리지 시작 속도(100~200)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="26"/>
        <source>小车最大速度(400~999)</source>
        <translation>캐리지 최대 속도(400~999)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="27"/>
        <source>刹车距离(15~60mm)</source>
        <translation>제동 거리(15~60mm)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="28"/>
        <source>Dxf文件单位(1,10,40,100,400)</source>
        <translation>DXF 파일 단위(1,10,40,100,400)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="29"/>
        <source>绘图仪IP(重启生效):</source>
        <translation>플로터 IP(재시작 후 적용):</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="30"/>
        <source>启用1#喷头</source>
        <translation>1번 헤드 사용</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="31"/>
        <source>启用2#喷头</source>
        <translation>2번 헤드 사용</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="32"/>
        <source>双向打印</source>
        <translation>양방향 인쇄</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="33"/>
        <source>自动清洗喷头</source>
        <translation>헤드 자동 청소</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="34"/>
        <source>宽幅模式(超宽时先旋转再分页)</source>
        <translation>와이드 모드(너무 넓으면 회전 후 분할)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="35"/>
        <source>自动开始打印</source>
        <translation>자동 인쇄 시작</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="36"/>
        <source>在图形结尾添加虚线标记</source>
        <translation>도형 끝에 점선 표시 추가</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="37"/>
        <source>自动删除列表中已经完成的项</source>
        <translation>완료된 항목을 목록에서 자동 삭제</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="38"/>
        <source>打印完成后X轴回原点(仅对桌面式打印有效)</source>
        <translation>인쇄 후 X축 원점 복귀(데스크톱형만 해당)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="39"/>
        <source>桌面式打印</source>
        <translation>데스크톱형 인쇄</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="40"/>
        <source>备份打印文件到数据目录下的&quot;bak&quot;目录中</source>
        <translation>플롯 파일을 데이터 디렉터리의 "bak" 폴더에 백업</translation>
    </message>
    <message>
        <location filename="../../src/gui/MachineParamsTexts.cpp" line="41"/>
        <source>当前设置的目录非空，
如果设置成自动绘图目录，
当前目录下的文件将被删除。
是否继续？</source>
        <translation>선택한 디렉터리가 비어 있지 않습니다.
자동 플롯 디렉터리로 설정하면
안의 파일이 삭제됩니다.
계속하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>brontel::gui::MainWindow</name>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="156"/>
        <source>文件(&amp;F)</source>
        <translation>파일(&amp;F)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="157"/>
        <source>添加打印文件(plt,dxf)	(&amp;A)</source>
        <translation>인쇄 파일 추가 (plt, dxf)	(&amp;A)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="158"/>
        <source>打开调机文件	(&amp;T)</source>
        <translation>테스트 도면 열기	(&amp;T)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="165"/>
        <source>打开保存的工作列表	(&amp;O)</source>
        <translation>저장된 작업 목록 열기	(&amp;O)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="167"/>
        <source>保存当前工作列表	(&amp;S)</source>
        <translation>작업 목록 저장	(&amp;S)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="169"/>
        <source>当前列表导出为plt	(&amp;E)</source>
        <translation>목록을 PLT로 내보내기	(&amp;E)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="171"/>
        <source>退出	(&amp;X)</source>
        <translation>종료	(&amp;X)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="173"/>
        <source>编辑(&amp;E)</source>
        <translation>편집(&amp;E)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="174"/>
        <source>撤销	(Ctrl+Z)</source>
        <translation>실행 취소	(Ctrl+Z)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="175"/>
        <source>重做	(Ctrl+Y)</source>
        <translation>다시 실행	(Ctrl+Y)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="177"/>
        <source>Language(&amp;L)</source>
        <translation>언어(&amp;L)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="179"/>
        <source>简体中文	(&amp;S)</source>
        <translation>중국어 간체	(&amp;S)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="179"/>
        <source>English	(&amp;E)</source>
        <translation>English	(&amp;E)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="179"/>
        <source>Turkey	(&amp;T)</source>
        <translation>터키어	(&amp;T)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="179"/>
        <source>Korean	(&amp;K)</source>
        <translation>한국어	(&amp;K)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="188"/>
        <source>设置(&amp;S)</source>
        <translation>설정(&amp;S)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="189"/>
        <source>联机方式</source>
        <translation>연결 방식</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="192"/>
        <source>网口</source>
        <translation>네트워크</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="201"/>
        <source>机器参数	(&amp;P)</source>
        <translation>기계 매개변수	(&amp;P)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="202"/>
        <source>厂商设置	(&amp;F)</source>
        <translation>제조사 설정	(&amp;F)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="203"/>
        <source>绘图单位	(&amp;U)</source>
        <translation>도면 단위	(&amp;U)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="205"/>
        <source>帮助(&amp;H)</source>
        <translation>도움말(&amp;H)</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="206"/>
        <source>关于 Brontel(&amp;A)...</source>
        <translation>Brontel 정보(&amp;A)...</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="209"/>
        <source>添加一个plt文件</source>
        <translation>PLT 파일 추가</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="210"/>
        <source>导出列表为plt文件</source>
        <translation>목록을 PLT 파일로 내보내기</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="214"/>
        <location filename="../../src/gui/MainWindow.cpp" line="216"/>
        <source>放大</source>
        <translation>확대</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="217"/>
        <location filename="../../src/gui/MainWindow.cpp" line="219"/>
        <source>缩小</source>
        <translation>축소</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="224"/>
        <location filename="../../src/gui/MainWindow.cpp" line="225"/>
        <source>适合屏幕</source>
        <translation>화면에 맞춤</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="244"/>
        <source>工具栏</source>
        <translation>도구 모음</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="255"/>
        <source>添加plt</source>
        <translation>PLT 추가</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="211"/>
        <location filename="../../src/gui/MainWindow.cpp" line="257"/>
        <source>设置机器参数</source>
        <translation>기계 매개변수</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="259"/>
        <source>删除任务</source>
        <translation>작업 삭제</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="261"/>
        <source>隐藏窗口</source>
        <translation>창 숨기기</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="262"/>
        <source>控制面板</source>
        <translation>제어판</translation>
    </message>
    <message>
        <location filename="../../src/gui/MainWindow.cpp" line="345"/>
        <location filename="../../src/gui/MainWindow.cpp" line="363"/>
        <source>喷墨打印任务(*.sptask)</source>
        <translation>잉크젯 작업 목록 (*.sptask)</translation>
    </message>
</context>
<context>
    <name>brontel::gui::NumberInputDialog</name>
    <message>
        <location filename="../../src/gui/NumberInputDialog.cpp" line="14"/>
        <source>输入</source>
        <translation>입력</translation>
    </message>
    <message>
        <location filename="../../src/gui/NumberInputDialog.cpp" line="15"/>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <location filename="../../src/gui/NumberInputDialog.cpp" line="30"/>
        <source>请输入一个数字。</source>
        <translation>숫자를 입력하십시오.</translation>
    </message>
</context>
<context>
    <name>brontel::gui::PasswordDialog</name>
    <message>
        <location filename="../../src/gui/PasswordDialog.cpp" line="12"/>
        <source>输入</source>
        <translation>입력</translation>
    </message>
    <message>
        <location filename="../../src/gui/PasswordDialog.cpp" line="15"/>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <location filename="../../src/gui/PasswordDialog.cpp" line="19"/>
        <source>请输入密码:</source>
        <translation>비밀번호:</translation>
    </message>
</context>
<context>
    <name>brontel::gui::PltUnitDialog</name>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="15"/>
        <source>下次打开plt时不弹出此对话框</source>
        <translation>다음에 PLT 파일을 열 때 이 대화 상자를 표시하지 않음</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="17"/>
        <source>plt文件单位</source>
        <translation>PLT 파일 단위</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="23"/>
        <source>提示:
    对于大多数CAD软件输出的plt, 1个数据单位代表0.0250mm, 这里应该选择“0.0250mm(常规)” 但某些软件(如格博)输出的plt, 1个数据单位代表1mil(即0.0254mm), 这里应该选择“0.0254mm” 如果选择了不合适的绘图单位, 会导致输出的图形尺寸有偏差.</source>
        <translation>참고:
    대부분의 CAD 프로그램이 만든 PLT 파일에서 1 단위는 0.0250 mm입니다: &quot;0.0250mm&quot;를 선택하십시오. 일부 프로그램(예: Gerber)은 1 단위를 1 mil(0.0254 mm)로 씁니다: 그 경우 &quot;0.0254mm&quot;를 선택하십시오. 단위가 맞지 않으면 출력 크기가 달라집니다.</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="28"/>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="29"/>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <location filename="../../src/gui/PltUnitDialog.cpp" line="34"/>
        <source>绘图单位</source>
        <translation>도면 단위</translation>
    </message>
</context>
<context>
    <name>brontel::gui::VendorDialog</name>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="12"/>
        <source>在参数设置界面显示数据目录2</source>
        <translation>기계 매개변수에 데이터 폴더 2 표시</translation>
    </message>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="13"/>
        <source>允许移动选中的曲线</source>
        <translation>선택한 곡선 이동 허용</translation>
    </message>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="15"/>
        <source>厂商设置</source>
        <translation>제조사 설정</translation>
    </message>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="21"/>
        <source>定制功能</source>
        <translation>사용자 지정 기능</translation>
    </message>
    <message>
        <location filename="../../src/gui/VendorDialog.cpp" line="25"/>
        <source>关闭</source>
        <translation>닫기</translation>
    </message>
</context>
</TS>
