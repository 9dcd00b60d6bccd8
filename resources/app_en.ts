<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Velk_ui_mainwindow</name>
    <message>
        <source>Velk_ui_mainwindow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拖动控制</source>
        <translation>Drag_control</translation>
    </message>
    <message>
        <source>拇指根弯曲</source>
        <translation>thumb_root_roll</translation>
    </message>
    <message>
        <source>拇指旋转</source>
        <translation>thumb_rotation</translation>
    </message>
    <message>
        <source>拇指尖弯曲</source>
        <translation>thumb_tip_roll</translation>
    </message>
    <message>
        <source>拇指侧摆</source>
        <translation>thumb_swing</translation>
    </message>
    <message>
        <source>食指根弯曲</source>
        <translation>index_root_roll</translation>
    </message>
    <message>
        <source>食指尖弯曲</source>
        <translation>index_tip_roll</translation>
    </message>
    <message>
        <source>食指侧摆</source>
        <translation>index_swing</translation>
    </message>
    <message>
        <source>中指根弯曲</source>
        <translation>middle_root_roll</translation>
    </message>
    <message>
        <source>中指尖弯曲</source>
        <translation>middle_tip_roll</translation>
    </message>
    <message>
        <source>中指侧摆</source>
        <translation>middle_swing</translation>
    </message>
    <message>
        <source>无名指根弯曲</source>
        <translation>ring_root_roll</translation>
    </message>
    <message>
        <source>小手指根弯曲</source>
        <translation>little_root_roll</translation>
    </message>
    <message>
        <source>厂家信息</source>
        <translation>campany_information</translation>
    </message>
    <message>
        <source>设备信息</source>
        <translation>device_information</translation>
    </message>
    <message>
        <source>canfd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>canfdbrs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>恢复初始位置</source>
        <translation>recover_position</translation>
    </message>
    <message>
        <source>故障复位</source>
        <translation>recover_error</translation>
    </message>
    <message>
        <source>传感器校准</source>
        <translation>sensor_aline</translation>
    </message>
    <message>
        <source>紧急停止</source>
        <translation>E-stop</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>disconnect</translation>
    </message>
    <message>
        <source>test</source>
        <translation>test</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>connect</translation>
    </message>
    <message>
        <source>连接状态</source>
        <translation>connect_state</translation>
    </message>
    <message>
        <source>motor1</source>
        <translation>motor1</translation>
    </message>
    <message>
        <source>motor2</source>
        <translation>motor2</translation>
    </message>
    <message>
        <source>motor3</source>
        <translation>motor3</translation>
    </message>
    <message>
        <source>motor4</source>
        <translation>motor4</translation>
    </message>
    <message>
        <source>motor5</source>
        <translation>motor5</translation>
    </message>
    <message>
        <source>motor6</source>
        <translation>motor6</translation>
    </message>
    <message>
        <source>motor7</source>
        <translation>motor7</translation>
    </message>
    <message>
        <source>motor8</source>
        <translation>motor8</translation>
    </message>
    <message>
        <source>motor9</source>
        <translation>motor9</translation>
    </message>
    <message>
        <source>motor10</source>
        <translation>motor10</translation>
    </message>
    <message>
        <source>motor11</source>
        <translation>motor11</translation>
    </message>
    <message>
        <source>motor12</source>
        <translation>motor12</translation>
    </message>
    <message>
        <source>1号电机</source>
        <translation>motor1</translation>
    </message>
    <message>
        <source>2号电机</source>
        <translation>motor2</translation>
    </message>
    <message>
        <source>3号电机</source>
        <translation>motor3</translation>
    </message>
    <message>
        <source>4号电机</source>
        <translation>motor4</translation>
    </message>
    <message>
        <source>5号电机</source>
        <translation>motor5</translation>
    </message>
    <message>
        <source>6号电机</source>
        <translation>motor6</translation>
    </message>
    <message>
        <source>7号电机</source>
        <translation>motor7</translation>
    </message>
    <message>
        <source>8号电机</source>
        <translation>motor8</translation>
    </message>
    <message>
        <source>9号电机</source>
        <translation>motor9</translation>
    </message>
    <message>
        <source>10号电机</source>
        <translation>motor10</translation>
    </message>
    <message>
        <source>11号电机</source>
        <translation>motor11</translation>
    </message>
    <message>
        <source>12号电机</source>
        <translation>motor12</translation>
    </message>
    <message>
        <source>开始标定</source>
        <translation>start_align</translation>
    </message>
    <message>
        <source>张开标零</source>
        <translation>open_align</translation>
    </message>
    <message>
        <source>握拳标零</source>
        <translation>fist_align</translation>
    </message>
    <message>
        <source>读取机械手信息</source>
        <translation>read_info</translation>
    </message>
    <message>
        <source>开启循环</source>
        <translation>start_circle</translation>
    </message>
    <message>
        <source>已循环次数</source>
        <translation>cycles_count</translation>
    </message>
    <message>
        <source>老化测试</source>
        <translation>aging_test</translation>
    </message>
    <message>
        <source>2mm卡片抓取</source>
        <translation>grab_2mm_card</translation>
    </message>
    <message>
        <source>抓握水瓶及负载</source>
        <translation>grab_bottle</translation>
    </message>
    <message>
        <source>对指</source>
        <translation>finger_tip_touch</translation>
    </message>
    <message>
        <source>食指</source>
        <translation>index_finger</translation>
    </message>
    <message>
        <source>掌心向前</source>
        <translation>palm_forward</translation>
    </message>
    <message>
        <source>拳头</source>
        <translation>fist</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单手比心</source>
        <translation>hand_heart</translation>
    </message>
    <message>
        <source>点赞</source>
        <translation>good</translation>
    </message>
    <message>
        <source>ILY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数字2</source>
        <translation>two</translation>
    </message>
    <message>
        <source>数字3</source>
        <translation>three</translation>
    </message>
    <message>
        <source>数字4</source>
        <translation>four</translation>
    </message>
    <message>
        <source>数字6</source>
        <translation>six</translation>
    </message>
    <message>
        <source>数字7</source>
        <translation>seven</translation>
    </message>
    <message>
        <source>数字8</source>
        <translation>eight</translation>
    </message>
    <message>
        <source>数字9</source>
        <translation>nine</translation>
    </message>
    <message>
        <source>运行手势</source>
        <translation>run_gesture</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>stop</translation>
    </message>
    <message>
        <source>保存动作文件</source>
        <translation>save_file</translation>
    </message>
    <message>
        <source>读取动作文件</source>
        <translation>read_file</translation>
    </message>
    <message>
        <source>循环</source>
        <translation>circle</translation>
    </message>
    <message>
        <source>序列运动</source>
        <translation>order_move</translation>
    </message>
    <message>
        <source>单电机模式</source>
        <translation>single_motor</translation>
    </message>
    <message>
        <source>次数</source>
        <translation>count</translation>
    </message>
    <message>
        <source>运行编辑动作</source>
        <translation>run_table_gesture</translation>
    </message>
    <message>
        <source>参数控制</source>
        <translation>Parameter_control</translation>
    </message>
    <message>
        <source>位置(步)</source>
        <translation>position(step)</translation>
    </message>
    <message>
        <source>速度(%)</source>
        <translation>speed(%)</translation>
    </message>
    <message>
        <source>力(N)</source>
        <translation>force(N)</translation>
    </message>
    <message>
        <source>控制模式</source>
        <translation>control_mode</translation>
    </message>
    <message>
        <source>位置模式</source>
        <translation>position_mode</translation>
    </message>
    <message>
        <source>速度模式</source>
        <translation>speed_mode</translation>
    </message>
    <message>
        <source>力控模式</source>
        <translation>force_control_model</translation>
    </message>
    <message>
        <source>位置力控模式</source>
        <translation>Positional force control mode</translation>
    </message>
    <message>
        <source>速度力控模式</source>
        <translation>Speed Control Mode</translation>
    </message>
    <message>
        <source>位置速度力控模式</source>
        <translation>Positional velocity force control mode</translation>
    </message>
    <message>
        <source>ID设置</source>
        <translation>ID settings</translation>
    </message>
    <message>
        <source>设置ID</source>
        <translation>Set the ID</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>execute</translation>
    </message>
    <message>
        <source>监控概览</source>
        <translation>Monitoring overview</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>start</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>clear</translation>
    </message>
    <message>
        <source>保存状态</source>
        <translation>saved_state</translation>
    </message>
    <message>
        <source>保存行数</source>
        <translation>saved_row_num</translation>
    </message>
    <message>
        <source>保存日志文件</source>
        <translation>save_log_file</translation>
    </message>
    <message>
        <source>开始记录日志</source>
        <translation>record_log</translation>
    </message>
    <message>
        <source>停止记录</source>
        <translation>stop_record</translation>
    </message>
    <message>
        <source>读取数据</source>
        <translation>read_data</translation>
    </message>
    <message>
        <source>监控详情</source>
        <translation>Monitoring details</translation>
    </message>
    <message>
        <source>定时器启动</source>
        <translation>Timer starts</translation>
    </message>
    <message>
        <source>发送间隔</source>
        <translation>Send interval</translation>
    </message>
    <message>
        <source>循环次数</source>
        <translation>cycles_count</translation>
    </message>
    <message>
        <source>定时器停止</source>
        <translation>Timer stops</translation>
    </message>
    <message>
        <source>目标位置</source>
        <translation>Target location</translation>
    </message>
    <message>
        <source>实际位置</source>
        <translation>Physical location</translation>
    </message>
    <message>
        <source>电流</source>
        <translation>current</translation>
    </message>
    <message>
        <source>触觉传感器力法向力</source>
        <translation>sensor normal force</translation>
    </message>
    <message>
        <source>触觉传感器力切向力</source>
        <translation>sensor tangential force</translation>
    </message>
    <message>
        <source>触觉传感器力切向力方向</source>
        <translation>sensor tangential force&apos;direction</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>temperature</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Select the file</translation>
    </message>
    <message>
        <source>停止升级</source>
        <translation>Stop upgrade</translation>
    </message>
    <message>
        <source>恢复出厂固件</source>
        <translation>Restore factory firmware</translation>
    </message>
    <message>
        <source>发布日期:</source>
        <translation>Release Date:</translation>
    </message>
    <message>
        <source>进度：0%</source>
        <translation>Progress: 0%</translation>
    </message>
    <message>
        <source>线程状态</source>
        <translation>Thread state</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返回值</source>
        <translation>Return value</translation>
    </message>
    <message>
        <source>新线程启动</source>
        <translation>A new thread starts</translation>
    </message>
    <message>
        <source>输入错误</source>
        <translation>Typing error</translation>
    </message>
    <message>
        <source>请输入0-15之间的整数（十六进制0-F）</source>
        <translation>Please enter an integer between 0-15 (hexadecimal 0-F)</translation>
    </message>
    <message>
        <source>请输入整数标定值</source>
        <translation>Please enter an integer calibration value</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>输入标定值</source>
        <translation>Enter the calibration value</translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小拇指根弯曲</source>
        <translation>little_root_roll</translation>
    </message>
    <message>
        <source>拇指根弯曲：%1</source>
        <translation>thumb root roll: %1</translation>
    </message>
    <message>
        <source>食指根弯曲：%1</source>
        <translation>index root roll: %1</translation>
    </message>
    <message>
        <source>中指根弯曲：%1</source>
        <translation>middle root roll: %1</translation>
    </message>
    <message>
        <source>无名指根弯曲：%1</source>
        <translation>ring root roll: %1</translation>
    </message>
    <message>
        <source>小指根弯曲：%1</source>
        <translation>little root roll: %1</translation>
    </message>
    <message>
        <source>拇指旋转：%1</source>
        <translation>thumb rotation: %1</translation>
    </message>
    <message>
        <source>拇指尖弯曲：%1</source>
        <translation>thumb tip roll: %1</translation>
    </message>
    <message>
        <source>食指尖弯曲：%1</source>
        <translation>index tip roll: %1</translation>
    </message>
    <message>
        <source>中指尖弯曲：%1</source>
        <translation>middle tip roll: %1</translation>
    </message>
    <message>
        <source>拇指侧摆：%1</source>
        <translation>thumb swing: %1</translation>
    </message>
    <message>
        <source>食指侧摆：%1</source>
        <translation>index swing: %1</translation>
    </message>
    <message>
        <source>中指侧摆：%1</source>
        <translation>middle swing: %1</translation>
    </message>
    <message>
        <source>Velk电机受力</source>
        <translation>The Velk motor&apos;torque</translation>
    </message>
    <message>
        <source>Velk电机电流</source>
        <translation>The Velk motor&apos;current</translation>
    </message>
    <message>
        <source>关节电机受力与关节电机电流柱状图</source>
        <translation>Histogram of joint motor force and joint motor current</translation>
    </message>
    <message>
        <source>力/N</source>
        <translation>force/N</translation>
    </message>
    <message>
        <source>电流/A</source>
        <translation>current/A</translation>
    </message>
    <message>
        <source>设置延时时间单位ms</source>
        <translation>Set the delay time unit ms</translation>
    </message>
    <message>
        <source>大拇指</source>
        <translation>thumb_finger</translation>
    </message>
    <message>
        <source>中指</source>
        <translation>middle_finger</translation>
    </message>
    <message>
        <source>无名指</source>
        <translation>ring_finger</translation>
    </message>
    <message>
        <source>小手指</source>
        <translation>little_finger</translation>
    </message>
    <message>
        <source>补充列</source>
        <translation>Supplemental columns</translation>
    </message>
    <message>
        <source>指根角度°</source>
        <translation>Finger root angle °</translation>
    </message>
    <message>
        <source>横摆角度°</source>
        <translation>Finger swing angle °</translation>
    </message>
    <message>
        <source>指尖角度°</source>
        <translation>Finger tip angle °</translation>
    </message>
    <message>
        <source>旋转角度°</source>
        <translation>Finger rotation angle °</translation>
    </message>
    <message>
        <source>法向力大小</source>
        <translation>normal force</translation>
    </message>
    <message>
        <source>切向力大小</source>
        <translation>tangential force</translation>
    </message>
    <message>
        <source>切向力方向</source>
        <translation>Tangential force direction</translation>
    </message>
    <message>
        <source>触觉传感器在线状态</source>
        <translation>Tactile sensors are online</translation>
    </message>
    <message>
        <source>电机1-6电流</source>
        <translation>Motor 1-6 current</translation>
    </message>
    <message>
        <source>电机7-12电流</source>
        <translation>Motor 7-12 current</translation>
    </message>
    <message>
        <source>电机1-6温度</source>
        <translation>Motor 1-6 temprature</translation>
    </message>
    <message>
        <source>电机7-12温度</source>
        <translation>Motor 7-12 temprature</translation>
    </message>
    <message>
        <source>电机1-6错误码</source>
        <translation>Motor 1-6 error code</translation>
    </message>
    <message>
        <source>电机7-12错误码</source>
        <translation>Motor 7-12 error code</translation>
    </message>
    <message>
        <source>小拇指法向压力</source>
        <translation>Little finger normal pressure</translation>
    </message>
    <message>
        <source>小拇指切向压力</source>
        <translation>Little finger tangential pressure</translation>
    </message>
    <message>
        <source>小拇指切向压力方向</source>
        <translation>Little finger tangential pressure direction</translation>
    </message>
    <message>
        <source>无名指法向压力</source>
        <translation>Ring finger normal pressure</translation>
    </message>
    <message>
        <source>无名指切向压力</source>
        <translation>Ring finger tangential pressure</translation>
    </message>
    <message>
        <source>无名指切向压力方向</source>
        <translation>Ring finger tangential pressure direction</translation>
    </message>
    <message>
        <source>中指法向压力</source>
        <translation>Middle finger normal pressure</translation>
    </message>
    <message>
        <source>中指切向压力</source>
        <translation>Middle finger tangential pressure</translation>
    </message>
    <message>
        <source>中指切向压力方向</source>
        <translation>Middle finger tangential pressure direction</translation>
    </message>
    <message>
        <source>食指法向压力</source>
        <translation>Index finger normal pressure</translation>
    </message>
    <message>
        <source>食指切向压力</source>
        <translation>Index finger tangential pressure</translation>
    </message>
    <message>
        <source>食指切向压力方向</source>
        <translation>Index finger tangential pressure direction</translation>
    </message>
    <message>
        <source>大拇指法向压力</source>
        <translation>Thumb finger normal pressure</translation>
    </message>
    <message>
        <source>大拇指切向压力</source>
        <translation>Thumb finger tangential pressure</translation>
    </message>
    <message>
        <source>大拇指切向压力方向</source>
        <translation>Thumb finger tangential pressure direction</translation>
    </message>
    <message>
        <source>接近感应</source>
        <translation>Proximity sensing</translation>
    </message>
    <message>
        <source>已循环次数：%1次</source>
        <translation>cycles_count: %1</translation>
    </message>
    <message>
        <source>初始化CAN设备成功</source>
        <translation>initialized successfully</translation>
    </message>
    <message>
        <source>初始化CAN设备失败</source>
        <translation>initialize Failed</translation>
    </message>
    <message>
        <source>打开CAN设备失败</source>
        <translation>CAN open Failed</translation>
    </message>
    <message>
        <source>打开CAN设备成功</source>
        <translation>CAN open successfully</translation>
    </message>
    <message>
        <source>关闭CAN设备失败</source>
        <translation>CAN close failed</translation>
    </message>
    <message>
        <source>关闭CAN设备成功</source>
        <translation>CAN close successfully</translation>
    </message>
    <message>
        <source>设备不存在</source>
        <translation>The device does not exist</translation>
    </message>
    <message>
        <source>没有搜索到设备</source>
        <translation>No device was found</translation>
    </message>
    <message>
        <source>关闭CAN设备失败,请重新插入USB接口</source>
        <translation>CAN device fails, plug it back into the USB port</translation>
    </message>
    <message>
        <source>小手指根弯曲：%1</source>
        <translation>little root roll: %1</translation>
    </message>
    <message>
        <source>1号电机位置：%1</source>
        <translation>Motor 1 step: %1</translation>
    </message>
    <message>
        <source>12号电机位置：%1</source>
        <translation>Motor 12 step: %1</translation>
    </message>
    <message>
        <source>获取标定目标位置和实际位置</source>
        <translation>Get the calibration target location and the actual location</translation>
    </message>
    <message>
        <source>食指1号电机错误码: </source>
        <translation>Index Finger No. 1 Motor Error Code:</translation>
    </message>
    <message>
        <source>食指2号电机电机错误码: </source>
        <translation>Index finger No. 2 motor motor error code:</translation>
    </message>
    <message>
        <source>中指3号电机错误码: </source>
        <translation>Middle finger No. 3 motor error code:</translation>
    </message>
    <message>
        <source>中指4号电机错误码: </source>
        <translation>Middle finger No. 4 motor error code:</translation>
    </message>
    <message>
        <source>大拇指侧摆5号电机错误码: </source>
        <translation>Thumb side swing No. 5 motor error code:</translation>
    </message>
    <message>
        <source>大拇指旋转6号电机错误码: </source>
        <translation>Thumb rotation No. 6 motor error code:</translation>
    </message>
    <message>
        <source>食指尖7号电机错误码: </source>
        <translation>Index fingertip No. 7 motor error code:</translation>
    </message>
    <message>
        <source>中指尖8号电机错误码: </source>
        <translation>Middle fingertip No. 8 motor error code:</translation>
    </message>
    <message>
        <source>无名指9号电机错误码: </source>
        <translation>Ring finger No. 9 motor error code:</translation>
    </message>
    <message>
        <source>小手指10号电机错误码: </source>
        <translation>Little finger No. 10 motor error code:</translation>
    </message>
    <message>
        <source>大拇指尖11号电机错误码: </source>
        <translation>Thumb tip No. 11 motor error code:</translation>
    </message>
    <message>
        <source>大拇指根12号电机错误码: </source>
        <translation>Thumb root No. 12 motor error code:</translation>
    </message>
    <message>
        <source>拇指根目标弯曲位置</source>
        <translation>Thumb root target roll position</translation>
    </message>
    <message>
        <source>食指根目标弯曲位置</source>
        <translation>Index root target roll position</translation>
    </message>
    <message>
        <source>中指根目标弯曲位置</source>
        <translation>Middle root target roll position</translation>
    </message>
    <message>
        <source>无名指根目标弯曲位置</source>
        <translation>Ring root target roll position</translation>
    </message>
    <message>
        <source>小手指根目标弯曲位置</source>
        <translation>Little root target roll position</translation>
    </message>
    <message>
        <source>拇指侧摆目标弯曲位置</source>
        <translation>Thumb target swing position</translation>
    </message>
    <message>
        <source>食指侧摆目标弯曲位置</source>
        <translation>Index target swing position</translation>
    </message>
    <message>
        <source>中指侧摆目标弯曲位置</source>
        <translation>Middle target swing position</translation>
    </message>
    <message>
        <source>拇指尖目标弯曲位置</source>
        <translation>Thumb tip target roll position</translation>
    </message>
    <message>
        <source>食指尖目标弯曲位置</source>
        <translation>Index tip target roll position</translation>
    </message>
    <message>
        <source>中指尖目标弯曲位置</source>
        <translation>Middle tip target roll position</translation>
    </message>
    <message>
        <source>拇指旋转目标弯曲位置</source>
        <translation>Thumb target rotation position</translation>
    </message>
    <message>
        <source>温度/℃</source>
        <translation>temprature/℃</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>position</translation>
    </message>
    <message>
        <source>法向力/N</source>
        <translation>Normal force/N</translation>
    </message>
    <message>
        <source>切向力/N</source>
        <translation>Tangential force/N</translation>
    </message>
    <message>
        <source>暂不支持单电机模式启动,请关闭单电机模式</source>
        <translation>Single-motor mode is not supported for starting, please turn off single-motor mode</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Timeout</translation>
    </message>
    <message>
        <source>停止更新</source>
        <translation>Stop updating</translation>
    </message>
    <message>
        <source>厂家信息: </source>
        <translation>Manufacturer information:</translation>
    </message>
    <message>
        <source> 产品型号:</source>
        <translation>Product Model:</translation>
    </message>
    <message>
        <source> ;产品序列号:</source>
        <translation>; Product Serial:</translation>
    </message>
    <message>
        <source> ;硬件版本信息:</source>
        <translation>; Hardware version:</translation>
    </message>
    <message>
        <source> ;软件版本信息:</source>
        <translation>; Software Version:</translation>
    </message>
    <message>
        <source> ;供电电压:</source>
        <translation>; voltage:</translation>
    </message>
    <message>
        <source> ;主动自由度:</source>
        <translation>; Freedom:</translation>
    </message>
    <message>
        <source>设备ID地址：%1</source>
        <translation>Device ID address: %1</translation>
    </message>
    <message>
        <source>设备信息: </source>
        <translation>Device Information:</translation>
    </message>
    <message>
        <source>产品型号:</source>
        <translation>Product Model:</translation>
    </message>
    <message>
        <source>产品序列号:</source>
        <translation>Product Serial:</translation>
    </message>
    <message>
        <source> 硬件版本信息:</source>
        <translation>Hardware version:</translation>
    </message>
    <message>
        <source> 软件版本信息:</source>
        <translation>Software Version:</translation>
    </message>
    <message>
        <source> 供电电压:</source>
        <translation>voltage:</translation>
    </message>
    <message>
        <source> 主动自由度:</source>
        <translation>Freedom:</translation>
    </message>
    <message>
        <source>日志文件保存成功</source>
        <translation>The log file was saved successfully</translation>
    </message>
    <message>
        <source>日志文件保存失败</source>
        <translation>Log file save failed</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>清除行内容</source>
        <translation>Clear the contents of the row</translation>
    </message>
    <message>
        <source>清除整表内容</source>
        <translation>Clear the entire table</translation>
    </message>
    <message>
        <source>上行位置插入</source>
        <translation>Inserted in the upstream position</translation>
    </message>
    <message>
        <source>下行位置插入</source>
        <translation>Inserted in the downstream position</translation>
    </message>
    <message>
        <source>获取滑动条当前位置值</source>
        <translation>Gets the current position value of the slider</translation>
    </message>
    <message>
        <source>请选择一行</source>
        <translation>Please select a line</translation>
    </message>
    <message>
        <source>有单元格为空</source>
        <translation>There are cells that are empty</translation>
    </message>
    <message>
        <source>请输入数字！</source>
        <translation>Please enter a number!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>error</translation>
    </message>
    <message>
        <source>第 %1 行不存在！</source>
        <translation>Line %1 does not exist!</translation>
    </message>
    <message>
        <source>无效值</source>
        <translation>Invalid value</translation>
    </message>
    <message>
        <source>第 %1 行数据为空！</source>
        <translation>Row %1 data is empty!</translation>
    </message>
    <message>
        <source>保存路点文件</source>
        <translation>Save the waypoint file</translation>
    </message>
    <message>
        <source>路点步数文件保存成功</source>
        <translation>The waypoint step count file is saved successfully</translation>
    </message>
    <message>
        <source>选择txt文件</source>
        <translation>Select the txt file</translation>
    </message>
    <message>
        <source>文件打开失败</source>
        <translation>The file failed to open</translation>
    </message>
    <message>
        <source>有单元格数据不在正确范围</source>
        <translation>There are cells whose data is not in the correct range</translation>
    </message>
    <message>
        <source>上一次运行正在停止，请稍后再试</source>
        <translation>The last run is still stopping, please try again</translation>
    </message>
    <message>
        <source>无法打开文件以写入：%1</source>
        <translation>Cannot open the file for writing: %1</translation>
    </message>
    <message>
        <source>路点文件保存失败：%1</source>
        <translation>Saving the waypoint file failed: %1</translation>
    </message>
    <message>
        <source>完成请求正常应答</source>
        <translation>The request is answered normally</translation>
    </message>
    <message>
        <source>%1.bin写入成功</source>
        <translation>%1.bin write succeeds</translation>
    </message>
    <message>
        <source>正常应答</source>
        <translation>Normal response</translation>
    </message>
    <message>
        <source>：没有OTA请求</source>
        <translation>: No OTA requests</translation>
    </message>
    <message>
        <source>crc校验失败</source>
        <translation>The CRC verification failed</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>固件不完整</source>
        <translation>The firmware is incomplete</translation>
    </message>
    <message>
        <source>flash写入失败</source>
        <translation>Flash write failed</translation>
    </message>
    <message>
        <source>数据读取错误</source>
        <translation>Data read errors</translation>
    </message>
    <message>
        <source>Flash分区表获取失败</source>
        <translation>Failed to get the Flash partition table</translation>
    </message>
    <message>
        <source>数据写入错误</source>
        <translation>Data write error</translation>
    </message>
    <message>
        <source>：升级标志位设置失败</source>
        <translation>: Failed to upgrade flag settings</translation>
    </message>
    <message>
        <source>：固件损坏</source>
        <translation>: The firmware is corrupted</translation>
    </message>
    <message>
        <source>没有足够的更新空间</source>
        <translation>There is not enough room for updates</translation>
    </message>
    <message>
        <source>不支持的压缩算法</source>
        <translation>Unsupported compression algorithms</translation>
    </message>
    <message>
        <source>不支持的加密类型</source>
        <translation>Unsupported encryption types</translation>
    </message>
    <message>
        <source>不支持的差分算法</source>
        <translation>Differential algorithms that are not supported</translation>
    </message>
    <message>
        <source>不支持的数字签名</source>
        <translation>Digital signatures that are not supported</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>不支持的容器类型</source>
        <translation>Unsupported container types</translation>
    </message>
    <message>
        <source>目标分区不存在</source>
        <translation>The destination partition does not exist</translation>
    </message>
    <message>
        <source>Flash擦除失败</source>
        <translation>Flash erase failed</translation>
    </message>
    <message>
        <source>信息展示</source>
        <translation>Information Display</translation>
    </message>
    <message>
        <source>公司信息: </source>
        <translation>Company Information:</translation>
    </message>
    <message>
        <source>进度:10%</source>
        <translation>Progress: 10%</translation>
    </message>
    <message>
        <source>%1.bin写入失败</source>
        <translation>%1.bin write failed</translation>
    </message>
    <message>
        <source>进度:70%</source>
        <translation>Progress: 70%</translation>
    </message>
    <message>
        <source>进度:80%</source>
        <translation>Progress: 80%</translation>
    </message>
    <message>
        <source>进度:90%</source>
        <translation>Progress: 90%</translation>
    </message>
    <message>
        <source>升级成功</source>
        <translation>The upgrade was successful</translation>
    </message>
    <message>
        <source>进度:100%</source>
        <translation>Progress: 100%</translation>
    </message>
    <message>
        <source>请求固件更新，等待返回数据</source>
        <translation>Request a firmware update and wait for the data to be returned</translation>
    </message>
    <message>
        <source>固件更新返回数据超时</source>
        <translation>The firmware update returns a data timeout</translation>
    </message>
    <message>
        <source>请求数据传输</source>
        <translation>Request a data transfer</translation>
    </message>
    <message>
        <source>成功发送第%1个数据包</source>
        <translation>The %1 packet was successfully sent</translation>
    </message>
    <message>
        <source>发送第%1个数据包失败</source>
        <translation>Failed to send the %1 packet</translation>
    </message>
    <message>
        <source>等待发送数据包ID超时</source>
        <translation>Waiting for the packet ID to be sent timed out</translation>
    </message>
    <message>
        <source>等待成功ID超时</source>
        <translation>The wait for the success ID timed out</translation>
    </message>
    <message>
        <source>等待重启ID超时</source>
        <translation>Wait for the restart ID to time out</translation>
    </message>
    <message>
        <source>等待检查设备ID超时</source>
        <translation>Wait for the device ID to check timed out</translation>
    </message>
    <message>
        <source>退出升级成功</source>
        <translation>The exit upgrade is successful</translation>
    </message>
    <message>
        <source>恢复固件成功</source>
        <translation>The firmware was restored successfully</translation>
    </message>
    <message>
        <source>拇指实际弯曲位置</source>
        <translation>Thumb root real roll position</translation>
    </message>
    <message>
        <source>食指实际弯曲位置</source>
        <translation>Index root real roll position</translation>
    </message>
    <message>
        <source>中指实际弯曲位置</source>
        <translation>Middle root real roll position</translation>
    </message>
    <message>
        <source>无名指实际弯曲位置</source>
        <translation>Ring root real roll position</translation>
    </message>
    <message>
        <source>小指实际弯曲位置</source>
        <translation>Little root real roll position</translation>
    </message>
    <message>
        <source>拇指侧摆实际弯曲位置</source>
        <translation>Thumb real swing position</translation>
    </message>
    <message>
        <source>食指侧摆实际弯曲位置</source>
        <translation>Index real swing position</translation>
    </message>
    <message>
        <source>中指侧摆实际弯曲位置</source>
        <translation>Middle real swing position</translation>
    </message>
    <message>
        <source>拇指尖实际弯曲位置</source>
        <translation>Thumb tip real roll position</translation>
    </message>
    <message>
        <source>食指尖实际弯曲位置</source>
        <translation>Index tip real roll position</translation>
    </message>
    <message>
        <source>中指尖实际弯曲位置</source>
        <translation>Middle tip real roll position</translation>
    </message>
    <message>
        <source>拇指旋转实际弯曲位置</source>
        <translation>Thumb real rotation position</translation>
    </message>
    <message>
        <source>1号电机温度</source>
        <translation>No. 1 motor temperature</translation>
    </message>
    <message>
        <source>2号电机温度</source>
        <translation>No. 2 motor temperature</translation>
    </message>
    <message>
        <source>3号电机温度</source>
        <translation>No. 3 motor temperature</translation>
    </message>
    <message>
        <source>4号电机温度</source>
        <translation>No. 4 motor temperature</translation>
    </message>
    <message>
        <source>5号电机温度</source>
        <translation>No. 5 motor temperature</translation>
    </message>
    <message>
        <source>6号电机温度</source>
        <translation>No. 6 motor temperature</translation>
    </message>
    <message>
        <source>7号电机温度</source>
        <translation>No. 7 motor temperature</translation>
    </message>
    <message>
        <source>8号电机温度</source>
        <translation>No. 8 motor temperature</translation>
    </message>
    <message>
        <source>9号电机温度</source>
        <translation>No. 9 motor temperature</translation>
    </message>
    <message>
        <source>10号电机温度</source>
        <translation>No. 10 motor temperature</translation>
    </message>
    <message>
        <source>11号电机温度</source>
        <translation>No. 11 motor temperature</translation>
    </message>
    <message>
        <source>12号电机温度</source>
        <translation>No. 12 motor temperature</translation>
    </message>
    <message>
        <source>1号电机电流</source>
        <translation>No. 1 motor current</translation>
    </message>
    <message>
        <source>2号电机电流</source>
        <translation>No. 2 motor current</translation>
    </message>
    <message>
        <source>3号电机电流</source>
        <translation>No. 3 motor current</translation>
    </message>
    <message>
        <source>4号电机电流</source>
        <translation>No. 4 motor current</translation>
    </message>
    <message>
        <source>5号电机电流</source>
        <translation>No. 5 motor current</translation>
    </message>
    <message>
        <source>6号电机电流</source>
        <translation>No. 6 motor current</translation>
    </message>
    <message>
        <source>7号电机电流</source>
        <translation>No. 7 motor current</translation>
    </message>
    <message>
        <source>8号电机电流</source>
        <translation>No. 8 motor current</translation>
    </message>
    <message>
        <source>9号电机电流</source>
        <translation>No. 9 motor current</translation>
    </message>
    <message>
        <source>10号电机电流</source>
        <translation>No. 10 motor current</translation>
    </message>
    <message>
        <source>11号电机电流</source>
        <translation>No. 11 motor current</translation>
    </message>
    <message>
        <source>12号电机电流</source>
        <translation>No. 12 motor current</translation>
    </message>
    <message>
        <source>2号电机位置：%1</source>
        <translation>Motor 2 step: %1</translation>
    </message>
    <message>
        <source>3号电机位置：%1</source>
        <translation>Motor 3 step: %1</translation>
    </message>
    <message>
        <source>4号电机位置：%1</source>
        <translation>Motor 4 step: %1</translation>
    </message>
    <message>
        <source>5号电机位置：%1</source>
        <translation>Motor 5 step: %1</translation>
    </message>
    <message>
        <source>6号电机位置：%1</source>
        <translation>Motor 6 step: %1</translation>
    </message>
    <message>
        <source>7号电机位置：%1</source>
        <translation>Motor 7 step: %1</translation>
    </message>
    <message>
        <source>8号电机位置：%1</source>
        <translation>Motor 8 step: %1</translation>
    </message>
    <message>
        <source>9号电机位置：%1</source>
        <translation>Motor 9 step: %1</translation>
    </message>
    <message>
        <source>10号电机位置：%1</source>
        <translation>Motor 10 step: %1</translation>
    </message>
    <message>
        <source>11号电机位置：%1</source>
        <translation>Motor 11 step: %1</translation>
    </message>
    <message>
        <source> 状态</source>
        <translation> state</translation>
    </message>
    <message>
        <source>记录行数：%1</source>
        <translation>Number of rows recorded: %1</translation>
    </message>
    <message>
        <source> ;CANFD仲裁域通讯波特率设置：125Kbps</source>
        <translation>;Arbitrated domain baud rate: 125Kbps</translation>
    </message>
    <message>
        <source> ;CANFD仲裁域通讯波特率设置：500Kbps</source>
        <translation>;Arbitrated domain baud rate: 500Kbps</translation>
    </message>
    <message>
        <source> ;CANFD仲裁域通讯波特率设置：1Mbps</source>
        <translation>;Arbitrated domain baud rate: 1Mbps</translation>
    </message>
    <message>
        <source> ;CANFD仲裁域通讯波特率设置：未知</source>
        <translation>;Arbitrated domain baud rate: Unknown</translation>
    </message>
    <message>
        <source> ;CANFD仲裁域采样点设置：75%</source>
        <translation>;Arbitrated Domain SamplingPoint: 75%</translation>
    </message>
    <message>
        <source> ;CANFD仲裁域采样点设置：80%</source>
        <translation>;Arbitrated Domain SamplingPoint: 80%</translation>
    </message>
    <message>
        <source> ;CANFD仲裁域采样点设置：87.5%</source>
        <translation>;Arbitrated Domain SamplingPoint: 87.5%</translation>
    </message>
    <message>
        <source> ;CANFD仲裁域采样点设置：未知</source>
        <translation>;Arbitrated Domain SamplingPoint: Unknown</translation>
    </message>
    <message>
        <source> ;CANFD数据域通讯波特率设置：125Kbps</source>
        <translation>;Data domain baud rate: 125Kbps</translation>
    </message>
    <message>
        <source> ;CANFD数据域通讯波特率设置：500Kbps</source>
        <translation>;Data domain baud rate: 500Kbps</translation>
    </message>
    <message>
        <source> ;CANFD数据域通讯波特率设置：1Mbps</source>
        <translation>;Data domain baud rate: 1Mbps</translation>
    </message>
    <message>
        <source> ;CANFD数据域通讯波特率设置：5Mbps</source>
        <translation>;Data domain baud rate: 5Mbps</translation>
    </message>
    <message>
        <source> ;CANFD数据域通讯波特率设置：未知</source>
        <translation>;Data domain baud rate: Unknown</translation>
    </message>
    <message>
        <source> ;CANFD数据域采样点设置：75%</source>
        <translation>;Data Domain SamplePoint: 75%</translation>
    </message>
    <message>
        <source> ;CANFD数据域采样点设置：80%</source>
        <translation>;Data Domain SamplePoint: 80%</translation>
    </message>
    <message>
        <source> ;CANFD数据域采样点设置：87.5%</source>
        <translation>;Data Domain SamplePoint: 87.5%</translation>
    </message>
    <message>
        <source> ;CANFD数据域采样点设置：：未知</source>
        <translation>;Data Domain SamplePoint:Unknown</translation>
    </message>
    <message>
        <source>info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>分块文件与固件大小不符</source>
        <translation>The chunk files do not match the firmware size</translation>
    </message>
    <message>
        <source>固件文件不能位于分块目录中：%1</source>
        <translation>The firmware file must not be in the chunk folder: %1</translation>
    </message>
    <message>
        <source>固件文件为空：%1</source>
        <translation>The firmware file is empty: %1</translation>
    </message>
    <message>
        <source>固件文件过大：最多%1块，共%2字节</source>
        <translation>The firmware file is too large: at most %1 blocks, %2 bytes</translation>
    </message>
    <message>
        <source>无法写入分块文件：%1</source>
        <translation>Cannot write the chunk file: %1</translation>
    </message>
    <message>
        <source>无法创建分块目录：%1</source>
        <translation>Cannot create the chunk folder: %1</translation>
    </message>
    <message>
        <source>无法删除旧的分块文件：%1</source>
        <translation>Cannot remove the old chunk file: %1</translation>
    </message>
    <message>
        <source>无法读取固件文件：%1</source>
        <translation>Cannot read the firmware file: %1</translation>
    </message>
    <message>
        <source>没有可发送的固件，请先选择固件文件</source>
        <translation>No firmware to send: select a firmware file first</translation>
    </message>
</context>
</TS>
